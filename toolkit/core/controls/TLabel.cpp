/*
 * Fits a label's box to its caption and draws the text on one line or wrapped. Changes of text,
 * font or wrapping go through AdjustBounds, which measures with the same face and the same
 * wrapping call that paint uses, so box and drawing agree.
 */
#include "toolkit/core/controls/TLabel.h"

#include "toolkit/core/text/TextWrap.h"

namespace tk {

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustBounds();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    Invalidate();
}

void TLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    AdjustBounds();
    Invalidate();
}

void TLabel::Loaded() {
    loaded_ = true;
    AdjustBounds();
}

void TLabel::fontChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::captionChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::AdjustBounds() {
    // Before Loaded the properties are still arriving, so a size measured now could rest on half
    // of them.
    if (!autoSize_ || !loaded_) return;
    const gfx::Font& face = Font().face();
    if (wordWrap_) {
        const auto lines = wrapLine(Caption(), face, Width());
        // Three wrapped rows of a 13-pixel face give a height of 39; Width is an input here and
        // stays unchanged.
        SetHeight(static_cast<int>(lines.size()) * face.height());
    } else {
        SetBounds({Left(), Top(), face.textWidth(Caption()), face.height()});
    }
}

void TLabel::paint(gfx::Canvas& canvas) const {
    if (!transparent_) canvas.fillRect({0, 0, Width(), Height()}, colorToRgb(Color()));
    const gfx::Font& face = Font().face();
    const gfx::Rgb ink = colorToRgb(Font().Color());
    if (!wordWrap_) {
        canvas.drawText({0, 0}, Caption(), face, ink);
        return;
    }
    int y = 0;
    const std::string_view text = Caption();
    for (const WrappedLine& line : wrapLine(text, face, Width())) {
        canvas.drawText({0, y}, text.substr(line.start, line.length), face, ink);
        y += face.height();
    }
}

}  // namespace tk
