/*
 * Lays out, hit-tests and paints a classic window frame around the client area. insets and
 * closeButton derive the geometry from logical metrics times scale, and hit, resizeEdges and paint
 * build on them, so the drawn frame and the pointer's targets agree as long as they get the same
 * size and scale. paint composes the caption on a separate canvas, copies it into the buffer, then
 * adds borders and edges. Pressed and active states come in with Look.
 */
#include "toolkit/platform/wayland/ClientFrame.h"

#include <algorithm>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/StylePainter.h"
#include "toolkit/graphics/SystemColors.h"
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/wayland/Buffers.h"
#include "toolkit/unicode/Win1252.h"

namespace tk::platform::wayland {
namespace {

using gfx::SystemColor;

// The classic metrics at one logical pixel: borders, the caption bar and the line below it,
// the small icon and the caption buttons.
constexpr int kSizingBorder = 4;
constexpr int kFixedBorder = 3;
constexpr int kCaption = 18;
constexpr int kCaptionLine = 1;
constexpr int kIcon = 16;
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 14;

gfx::Rgb colour(SystemColor c) {
    return gfx::systemColor(c);
}

// Works in signed arithmetic, since b - a can be negative: from 200 to 100, step 1 of 3 gives 200
// - 33 = 167. The last step yields `to` exactly, and the max avoids dividing by zero for a caption
// one pixel wide.
gfx::Rgb blend(gfx::Rgb from, gfx::Rgb to, int step, int steps) {
    const auto channel = [&](int shift) {
        const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
        return static_cast<gfx::Rgb>(a + (b - a) * step / std::max(1, steps)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Takes argb as not premultiplied. Adding 127 rounds to nearest: 255 over 0 at alpha 128 gives
// 32767 / 255 = 128. The top byte of the result is zero.
std::uint32_t over(std::uint32_t argb, gfx::Rgb under) {
    const unsigned alpha = argb >> 24;
    const auto channel = [&](int shift) {
        const unsigned a = (argb >> shift) & 0xFF, b = (under >> shift) & 0xFF;
        return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

// paint uses the font's metrics unscaled, so the font must be made for the scale paint gets.
gfx::FontSpec captionFontSpec(int scale) {
    return {"MS Sans Serif", -11 * scale, true};
}

ClientFrame::ClientFrame(const Icon* icon, bool fixedSize) : fixedSize_(fixedSize) {
    // A missing or short icon leaves icon16_ empty, which paint takes as no icon; the size check
    // keeps the sampling below inside argb.
    if (!icon || icon->width <= 0 || icon->height <= 0 ||
        icon->argb.size() < static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height))
        return;
    // The small icon, taken from the large one by nearest pixels.
    icon16_.resize(kIcon * kIcon);
    // Multiplying before dividing keeps the precision: in a 48-wide icon, column 5 reads 5 * 48 /
    // 16 = 15.
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x)
            icon16_[static_cast<std::size_t>(y * kIcon + x)] = icon->argb[static_cast<std::size_t>(
                y * icon->height / kIcon * icon->width + x * icon->width / kIcon)];
}

// The top also holds the caption and its line: at scale 1 a sizing frame gives 4 + 19 = 23, a
// fixed one 3 + 19 = 22.
FrameInsets ClientFrame::insets(int scale) const {
    const int border = (fixedSize_ ? kFixedBorder : kSizingBorder) * scale;
    return {border, border + (kCaption + kCaptionLine) * scale, border, border};
}

// At scale 1, in a window 200 wide with a sizing border, left is 200 - 4 - 18 = 178 and the right
// edge 194, two short of the border.
gfx::Rect ClientFrame::closeButton(gfx::Size outer, int scale) const {
    const int border = insets(scale).left;
    return {outer.width - border - (kButtonWidth + 2) * scale, border + 2 * scale, kButtonWidth * scale,
            kButtonHeight * scale};
}

ClientFrame::Part ClientFrame::hit(gfx::Point at, gfx::Size outer, int scale) const {
    const FrameInsets in = insets(scale);
    const gfx::Rect client =
        gfx::Rect::fromEdges(in.left, in.top, outer.width - in.right, outer.height - in.bottom);
    if (client.contains(at)) return Part::Client;
    // The button lies within the caption, so it is tested first. The line under the caption
    // belongs to neither and counts as Border.
    if (closeButton(outer, scale).contains(at)) return Part::CloseButton;
    const gfx::Rect caption{in.left, in.left, outer.width - in.width(), kCaption * scale};
    return caption.contains(at) ? Part::Caption : Part::Border;
}

std::uint32_t ClientFrame::resizeEdges(gfx::Point at, gfx::Size outer, int scale) const {
    // xdg_toplevel.resize_edge: top 1, bottom 2, left 4, right 8, combined for corners.
    const int corner = kCaption * scale;
    std::uint32_t edges = 0;
    if (at.y < corner) edges |= 1;
    if (at.y >= outer.height - corner) edges |= 2;
    if (at.x < corner) edges |= 4;
    if (at.x >= outer.width - corner) edges |= 8;
    // Along one side, away from the corners, only that side.
    const FrameInsets in = insets(scale);
    if (at.x >= in.left && at.x < outer.width - in.right) edges &= 1 | 2;
    if (at.y >= in.left && at.y < outer.height - in.bottom) edges &= 4 | 8;
    return edges;
}

void ClientFrame::paint(Buffer& target, int scale, const Look& look, const gfx::Font& captionFont) const {
    const gfx::Size outer = target.size();
    const FrameInsets in = insets(scale);
    // The caption strip, drawn on a canvas of its own size with the toolkit's painters.
    gfx::Canvas strip({outer.width, in.top});
    strip.fillRect({0, 0, outer.width, in.top}, colour(SystemColor::ActiveBorder));
    const gfx::Rect caption{in.left, in.left, outer.width - in.width(), kCaption * scale};
    const gfx::Rgb from = colour(look.active ? SystemColor::ActiveCaption : SystemColor::InactiveCaption);
    const gfx::Rgb to =
        colour(look.active ? SystemColor::GradientActiveCaption : SystemColor::GradientInactiveCaption);
    for (int x = 0; x < caption.width; ++x)
        strip.drawVLine(caption.left + x, caption.top, caption.bottom(),
                        blend(from, to, x, caption.width - 1));
    int textLeft = caption.left + 2 * scale;
    if (!icon16_.empty()) {
        const int top = caption.top + (caption.height - kIcon * scale) / 2;
        for (int y = 0; y < kIcon * scale; ++y)
            for (int x = 0; x < kIcon * scale; ++x) {
                // Each icon pixel becomes a scale by scale block, blended over the gradient, which
                // must already be there.
                const gfx::Point at{caption.left + scale + x, top + y};
                strip.setPixel(at, over(icon16_[static_cast<std::size_t>(y / scale * kIcon + x / scale)],
                                        strip.pixel(at.x, at.y)));
            }
        textLeft = caption.left + (kIcon + 4) * scale;
    }
    const gfx::Rect button = closeButton(outer, scale);
    {
        const gfx::FontMetrics& metrics = captionFont.metrics();
        const int textTop = caption.top + (caption.height - metrics.ascent - metrics.descent) / 2;
        // Cuts a long caption two logical pixels short of the button. The enclosing braces end the
        // clip's lifetime before the button, outside this rectangle, is drawn.
        gfx::ClipScope clip(
            strip, {0, 0},
            gfx::Rect::fromEdges(textLeft, caption.top, button.left - 2 * scale, caption.bottom()));
        strip.drawText({textLeft, textTop}, unicode::utf8ToWin1252(look.caption), captionFont,
                       colour(look.active ? SystemColor::CaptionText : SystemColor::InactiveCaptionText));
    }
    gfx::paintButtonFrame(strip, button, {look.closePressed, false, false});
    // The cross, two pixels thick at one logical pixel, a pixel lower and righter while pressed.
    const int shift = look.closePressed ? scale : 0;
    const int crossLeft = button.left + 4 * scale + shift, crossTop = button.top + 3 * scale + shift;
    // At scale 1 the strokes start at columns 0 and 6 and meet at row 3, covering 8 by 7 pixels.
    for (int i = 0; i < 7 * scale; ++i)
        for (int t = 0; t < 2 * scale; ++t) {
            strip.setPixel({crossLeft + i + t, crossTop + i}, colour(SystemColor::BtnText));
            strip.setPixel({crossLeft + 7 * scale - 1 - i + t, crossTop + i}, colour(SystemColor::BtnText));
        }
    // The second bound guards a window shorter than the strip.
    for (int y = 0; y < in.top && y < outer.height; ++y)
        std::copy_n(strip.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outer.width),
                    outer.width, target.row(y));

    // The borders beside and below the client, then the raised edge all round.
    const std::uint32_t face = colour(SystemColor::ActiveBorder);
    target.fill({0, in.top, in.left, outer.height - in.top}, face);
    target.fill({outer.width - in.right, in.top, in.right, outer.height - in.top}, face);
    target.fill({0, outer.height - in.bottom, outer.width, in.bottom}, face);
    // The dark sides go last and so own the top-right and bottom-left corners.
    const auto ring = [&](int inset, SystemColor light, SystemColor dark) {
        const gfx::Rect box{inset, inset, outer.width - 2 * inset, outer.height - 2 * inset};
        target.fill({box.left, box.top, box.width, scale}, colour(light));
        target.fill({box.left, box.top, scale, box.height}, colour(light));
        target.fill({box.left, box.bottom() - scale, box.width, scale}, colour(dark));
        target.fill({box.right() - scale, box.top, scale, box.height}, colour(dark));
    };
    // Both rings follow the strip and the borders, which would cover them. Together they take two
    // logical pixels, less than either border width, so they stay off the client area.
    ring(0, SystemColor::Light3D, SystemColor::DkShadow3D);
    ring(scale, SystemColor::BtnHighlight, SystemColor::BtnShadow);
}

}  // namespace tk::platform::wayland
