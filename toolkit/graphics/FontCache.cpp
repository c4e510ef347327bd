#include <stdexcept>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontLibrary.h"
#include "toolkit/graphics/FreeTypeFont.h"

namespace tk::gfx {

std::shared_ptr<const Font> FontCache::get(const FontSpec& fontSpec) {
    if (fontSpec.height == 0 || fontSpec.height < -kMaxFontHeight || fontSpec.height > kMaxFontHeight)
        throw std::invalid_argument("font \"" + fontSpec.name + "\": height " + std::to_string(fontSpec.height) +
                                    " is not between 1 and " + std::to_string(kMaxFontHeight) +
                                    " pixels either way");
    // A program uses a handful of fonts, so a list searched in order is enough. It lives
    // for the program's run: the window font is asked for again on every density change.
    static std::vector<std::shared_ptr<const Font>> fonts;
    for (const auto& font : fonts)
        if (font->fontSpec() == fontSpec) return font;
    const std::shared_ptr<FontLibrary> library = FontLibrary::instance();
    auto font = std::make_shared<const FreeTypeFont>(library, library->find(fontSpec), fontSpec);
    fonts.push_back(font);
    return font;
}

}  // namespace tk::gfx
