#pragma once

// The layout compiler tries property values on throwaway controls and draws nothing, so it
// has no font engine; a check that needed one would be a fault of the compiler.

#include <memory>
#include <stdexcept>

#include "toolkit/graphics/FontEngine.h"

namespace layoutc {

class NoFonts final : public tk::gfx::FontEngine {
public:
    std::shared_ptr<const tk::gfx::Font> open(const tk::gfx::FontSpec& fontSpec) override {
        throw std::logic_error("layoutc: checking the layout asked for the font '" + fontSpec.name + "'");
    }
};

}  // namespace layoutc
