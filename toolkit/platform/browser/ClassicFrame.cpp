/*
 * Draws the border, caption bar and close button of a window into a canvas of its outer size, and
 * tells which part lies under a point. FrameMetrics::at gives the sizes for a density; painting
 * and hit testing both work out their rectangles from these and the outer size, so a change to the
 * geometry of one must be made in the other. Whether the window is active or its button pressed is
 * not kept here but passed to each paint.
 */
#include "toolkit/platform/browser/ClassicFrame.h"

#include <algorithm>

#include "toolkit/graphics/StylePainter.h"
#include "toolkit/graphics/SystemColors.h"

namespace tk::platform::browser {
namespace {

using gfx::Rect;
using gfx::Rgb;
using gfx::SystemColor;

// Sizes are given for 96 pixels per inch; adding 48 rounds to the nearest: 18 at 120 is (2160 +
// 48) / 96 = 23.
int scaled(int pixels, int pixelsPerInch) {
    return (pixels * pixelsPerInch + 48) / 96;
}

// Step 0 gives `from` and the last step gives `to`. Channels are signed so that a colour can also
// fall: 200 towards 100 at step 1 of 4 is 175. A bar one pixel wide has zero steps, hence the max.
Rgb mixed(Rgb from, Rgb to, int step, int steps) {
    const auto channel = [&](int shift) {
        const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
        return static_cast<Rgb>(a + (b - a) * step / std::max(1, steps)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// An ARGB pixel over an opaque one.
Rgb over(std::uint32_t argb, Rgb below) {
    // Alpha 0 leaves the lower pixel and 255 replaces it. Adding 127 rounds: 255 at alpha 128 over
    // 0 is (32640 + 127) / 255 = 128.
    const unsigned alpha = argb >> 24;
    const auto channel = [&](int shift) {
        const unsigned a = (argb >> shift) & 0xFF, b = (below >> shift) & 0xFF;
        return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

FrameMetrics FrameMetrics::at(int pixelsPerInch, bool dialog) {
    return {scaled(dialog ? 3 : 4, pixelsPerInch), scaled(18, pixelsPerInch), scaled(16, pixelsPerInch),
            scaled(14, pixelsPerInch)};
}

ClassicFrame::ClassicFrame(FrameMetrics metrics, std::shared_ptr<gfx::FontEngine> fonts, const Icon* icon)
    : metrics_(metrics), fonts_(std::move(fonts)), icon_(icon ? *icon : Icon{}) {}

gfx::Rect ClassicFrame::closeButton(gfx::Size outer) const {
    // The same gap is kept above the button and to its right. A caption 18 high and a button 14
    // high give 2, so in a window 200 wide with a border of 4 the button starts at x 178, y 6.
    const int gap = std::max(1, (metrics_.captionHeight - metrics_.closeHeight) / 2);
    return {outer.width - metrics_.border - gap - metrics_.closeWidth, metrics_.border + gap,
            metrics_.closeWidth, metrics_.closeHeight};
}

FramePart ClassicFrame::partAt(gfx::Size outer, gfx::Point p) const {
    const Rect client{metrics_.border, metrics_.top(), outer.width - 2 * metrics_.border,
                      outer.height - metrics_.top() - metrics_.border};
    // The order matters: the button lies inside the bar, so it is tested first. Whatever is left
    // counts as Border, including the line that top() adds below the bar and points outside the
    // window.
    if (client.contains(p)) return FramePart::Client;
    if (closeButton(outer).contains(p)) return FramePart::CloseButton;
    const Rect bar{metrics_.border, metrics_.border, outer.width - 2 * metrics_.border,
                   metrics_.captionHeight};
    return bar.contains(p) ? FramePart::Caption : FramePart::Border;
}

void ClassicFrame::paint(gfx::Canvas& canvas, const std::string& caption, bool active,
                         bool closePressed) const {
    const gfx::Size outer = canvas.size();
    const Rect box{0, 0, outer.width, outer.height};
    const Rgb face = gfx::systemColor(SystemColor::BtnFace);
    // The border's face, then its raised edge; the client's place is left alone.
    canvas.fillRect({0, 0, outer.width, metrics_.top()}, face);
    canvas.fillRect({0, metrics_.top(), metrics_.border, outer.height - metrics_.top()}, face);
    canvas.fillRect(
        {outer.width - metrics_.border, metrics_.top(), metrics_.border, outer.height - metrics_.top()},
        face);
    canvas.fillRect({0, outer.height - metrics_.border, outer.width, metrics_.border}, face);
    // Drawn after the fills, which would cover it. The close button comes last because it lies on
    // the caption bar.
    gfx::paintEdge(canvas, box, gfx::Edge::Raised);
    const Rect bar{metrics_.border, metrics_.border, outer.width - 2 * metrics_.border,
                   metrics_.captionHeight};
    paintCaptionBar(canvas, bar, caption, active);
    paintCloseButton(canvas, closeButton(outer), closePressed);
}

void ClassicFrame::paintCaptionBar(gfx::Canvas& canvas, Rect bar, const std::string& caption,
                                   bool active) const {
    const Rgb from = gfx::systemColor(active ? SystemColor::ActiveCaption : SystemColor::InactiveCaption);
    const Rgb to =
        gfx::systemColor(active ? SystemColor::GradientActiveCaption : SystemColor::GradientInactiveCaption);
    for (int x = 0; x < bar.width; ++x)
        canvas.drawVLine(bar.left + x, bar.top, bar.bottom(), mixed(from, to, x, bar.width - 1));

    // The icon, at the small icon's size, sampled from the large one.
    const int iconSize = std::min(bar.height - 2, metrics_.closeWidth);
    int textLeft = bar.left + 2;
    if (icon_.width > 0 && icon_.height > 0 && iconSize > 0) {
        const int top = bar.top + (bar.height - iconSize) / 2;
        for (int y = 0; y < iconSize; ++y)
            for (int x = 0; x < iconSize; ++x) {
                // Takes the nearest source pixel, multiplying before dividing: a 32 pixel icon
                // drawn at 16 reads column 10 for x 5. It is blended with the gradient, which must
                // already be there.
                const std::uint32_t argb =
                    icon_.argb[static_cast<std::size_t>(y * icon_.height / iconSize) * icon_.width +
                               x * icon_.width / iconSize];
                const gfx::Point at{bar.left + 1 + x, top + y};
                canvas.setPixel(at, over(argb, canvas.pixel(at.x, at.y)));
            }
        textLeft = bar.left + 1 + iconSize + 2;
    }

    // The font follows the bar's height: 18 gives -(198 + 9) / 18, which is -11.
    const auto font = fonts_->open({"MS Sans Serif", -(metrics_.captionHeight * 11 + 9) / 18, true});
    const Rgb text = gfx::systemColor(active ? SystemColor::CaptionText : SystemColor::InactiveCaptionText);
    // Ends short of the close button, so a long caption is cut off before it.
    const Rect room = Rect::fromEdges(textLeft, bar.top, bar.right() - metrics_.closeWidth - 4, bar.bottom());
    gfx::ClipScope clip(canvas, {0, 0}, room);
    canvas.drawText({textLeft, bar.top + (bar.height - font->height()) / 2}, caption, *font, text);
}

void ClassicFrame::paintCloseButton(gfx::Canvas& canvas, Rect box, bool pressed) const {
    gfx::paintButtonFrame(canvas, box, {pressed, false, false});
    // The cross: two diagonals two pixels wide, centred, moved a pixel when pressed.
    const int side = std::max(4, box.height / 2);
    const int left = box.left + (box.width - side - 1) / 2 + (pressed ? 1 : 0);
    const int top = box.top + (box.height - side) / 2 + (pressed ? 1 : 0);
    const Rgb ink = gfx::systemColor(SystemColor::BtnText);
    for (int i = 0; i < side; ++i) {
        canvas.fillRect({left + i, top + i, 2, 1}, ink);
        canvas.fillRect({left + side - 1 - i, top + i, 2, 1}, ink);
    }
}

}  // namespace tk::platform::browser
