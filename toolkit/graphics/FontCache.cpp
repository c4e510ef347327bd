/*
 * Searches the fonts already opened for an equal spec and asks the engine only on a miss.
 */
#include "toolkit/graphics/FontCache.h"

#include <stdexcept>
#include <string>

namespace tk::gfx {

FontCache::FontCache(std::shared_ptr<FontEngine> engine) : engine_(std::move(engine)) {
    if (!engine_) throw std::invalid_argument("FontCache: no font engine to open fonts with");
}

std::shared_ptr<const Font> FontCache::get(const FontSpec& fontSpec) {
    if (fontSpec.height == 0 || fontSpec.height < -kMaxFontHeight || fontSpec.height > kMaxFontHeight)
        throw std::invalid_argument("font \"" + fontSpec.name + "\": height " + std::to_string(fontSpec.height) +
                                    " is not between 1 and " + std::to_string(kMaxFontHeight) +
                                    " pixels either way");
    // The whole spec must match, so a font differing only in underline is opened separately.
    for (const auto& font : fonts_)
        if (font->fontSpec() == fontSpec) return font;
    std::shared_ptr<const Font> font = engine_->open(fontSpec);
    if (!font) throw std::logic_error("the font engine opened no font for \"" + fontSpec.name + "\"");
    // Stored only once known to be non-null, since the search above dereferences every entry.
    fonts_.push_back(font);
    return font;
}

}  // namespace tk::gfx
