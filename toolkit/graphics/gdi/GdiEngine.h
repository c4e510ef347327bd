#pragma once

// The font engine of Windows: GDI's font mapper chooses the face for a FontSpec, exactly as
// it would for any program of the system, and draws it (GdiFont.h). Where the family asked
// for is missing, the face is GDI's own choice and every measure is that face's.

#include <memory>

#include "toolkit/graphics/FontEngine.h"

namespace tk::gfx {

class GdiEngine final : public FontEngine {
public:
    std::shared_ptr<const Font> open(const FontSpec& fontSpec) override;
};

}  // namespace tk::gfx
