/*
 * Shows lines of text from the top row on, wrapped to the width if asked, and repaints when they
 * are replaced.
 */
#include "toolkit/core/TMemo.h"

#include <climits>

#include "toolkit/core/TextWrap.h"

namespace tk {

TMemo::TMemo(TComponent* owner) : TWinControl(owner) { SetColor(clWindow); SetParentColor(false); }

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Invalidate();
}

// Counts whole rows only: a height of 100 with 16 per line gives 6.
int TMemo::visibleLineCount() const {
    const int lineHeight = Font().face().height();
    return lineHeight > 0 ? Height() / lineHeight : 0;
}

void TMemo::paint(gfx::Canvas& canvas) const {
    canvas.fillRect({0, 0, Width(), Height()}, colorToRgb(Color()));
    const gfx::Font& face = Font().face();
    const gfx::Rgb ink = colorToRgb(Font().Color());
    const int lineHeight = face.height();
    const int shown = visibleLineCount();
    int row = 0;
    for (const std::string& line : lines_) {
        for (const WrappedLine& piece : wrapLine(line, face, wordWrap_ ? Width() : INT_MAX)) {
            // topLine_ counts wrapped rows, not entries of lines_: with topLine_ at 2, the third
            // row lands in slot 0.
            const int slot = row++ - topLine_;
            if (slot < 0) continue;
            if (slot >= shown) return;
            canvas.drawText({0, slot * lineHeight}, std::string_view(line).substr(piece.start, piece.length), face,
                            ink);
        }
    }
}

}  // namespace tk
