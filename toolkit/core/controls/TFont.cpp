/*
 * Stores font settings and turns them into a drawable face on demand. A setter given the value it
 * already holds returns early; any other change ends in changed(), which drops the face and
 * notifies the owner. The next face() call then builds a spec and asks the cache again. Charset
 * and colour are not part of that spec.
 */
#include "toolkit/core/controls/TFont.h"

#include <stdexcept>

namespace tk {

void TFont::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    changed();
}

void TFont::SetCharset(int charset) {
    if (charset == charset_) return;
    charset_ = charset;
    changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    changed();
}

void TFont::SetStyle(unsigned style) {
    if (style == style_) return;
    style_ = style;
    changed();
}

// Compares first and notifies once at the end, so copying five settings causes one OnChange, not
// five.
void TFont::Assign(const TFont& other) {
    if (other == *this) return;
    name_ = other.name_;
    height_ = other.height_;
    charset_ = other.charset_;
    color_ = other.color_;
    style_ = other.style_;
    changed();
}

// The reference points into the face held here, which the next change releases, so callers should
// fetch it again.
const gfx::Font& TFont::face() const {
    if (!face_) {
        if (!cache_)
            throw std::logic_error("font \"" + name_ +
                                   "\": its control belongs to no application, so it has no faces");
        gfx::FontSpec fontSpec;
        fontSpec.name = name_;
        fontSpec.height = height_;
        fontSpec.bold = style_ & static_cast<unsigned>(FontStyle::Bold);
        fontSpec.italic = style_ & static_cast<unsigned>(FontStyle::Italic);
        fontSpec.underline = style_ & static_cast<unsigned>(FontStyle::Underline);
        fontSpec.strikeOut = style_ & static_cast<unsigned>(FontStyle::StrikeOut);
        face_ = cache_->get(fontSpec);
    }
    return *face_;
}

void TFont::changed() {
    face_.reset();
    if (OnChange) OnChange();
}

}  // namespace tk
