#include <stdexcept>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontLibrary.h"
#include "toolkit/graphics/FreeTypeFont.h"

namespace tk::gfx {

std::shared_ptr<const Font> FontCache::get(const FontSpec& spec) {
    if (spec.height == 0 || spec.height < -kMaxFontHeight || spec.height > kMaxFontHeight)
        throw std::invalid_argument("font \"" + spec.name + "\": height " + std::to_string(spec.height) +
                                    " is not between 1 and " + std::to_string(kMaxFontHeight) +
                                    " pixels either way");
    // A program uses a handful of fonts, so a list searched in order is enough. It lives
    // for the program's run: the window font is asked for again on every density change.
    static std::vector<std::shared_ptr<const Font>> fonts;
    for (const auto& font : fonts)
        if (font->spec() == spec) return font;
    const std::shared_ptr<FontLibrary> library = FontLibrary::instance();
    auto font = std::make_shared<const FreeTypeFont>(library, library->find(spec), spec);
    fonts.push_back(font);
    return font;
}

}  // namespace tk::gfx
