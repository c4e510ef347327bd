#pragma once

// The fonts one application uses, opened by one engine and shared among equal specs, so
// every control using the window font shares one face and its glyphs. The application
// owns its cache; a font handed out stays usable after the cache is gone.

#include <memory>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontEngine.h"

namespace tk::gfx {

class FontCache {
public:
    explicit FontCache(std::shared_ptr<FontEngine> engine);

    // Throws std::invalid_argument for a height of 0 or beyond ±kMaxFontHeight pixels,
    // and whatever the engine throws when it finds no face.
    std::shared_ptr<const Font> get(const FontSpec& fontSpec);

private:
    std::shared_ptr<FontEngine> engine_;
    // A program uses a handful of fonts, so a list searched in order is enough. Fonts
    // stay for the cache's life: the window font is asked for again on every density change.
    std::vector<std::shared_ptr<const Font>> fonts_;
};

}  // namespace tk::gfx
