#pragma once

// What a window system's text renderer provides: a Font for a FontSpec. Only the
// program's entry and the tests choose one; everything else asks a FontCache.

#include <memory>

#include "toolkit/graphics/Font.h"

namespace tk::gfx {

class FontEngine {
public:
    virtual ~FontEngine() = default;
    // The family asked for, or the face that stands in for it, else the system's sans
    // face. A font keeps alive whatever of the engine it draws with, so it may outlive
    // the engine. Throws std::runtime_error when the system has no usable face at all.
    virtual std::shared_ptr<const Font> open(const FontSpec& fontSpec) = 0;
};

// The engine of this build's window system (FreeType and fontconfig on Linux): what the
// program's entry uses.
std::shared_ptr<FontEngine> openDefaultFontEngine();

}  // namespace tk::gfx
