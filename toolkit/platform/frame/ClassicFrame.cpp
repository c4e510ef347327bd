/*
 * Works out where the parts of a self-drawn window frame lie at a given density, and paints them.
 * All geometry starts from the insets, which hit testing, the close button's place and the
 * painting share, so what is drawn and what answers a press stay together. Painting composes the
 * caption bar on a canvas of its own, hands that to the target surface, then fills the borders
 * directly and lays the raised edge over both. Apart from the icon and the border kind fixed at
 * construction nothing is remembered, so callers pass size, density and look each time.
 */
#include "toolkit/platform/frame/ClassicFrame.h"

#include <algorithm>

#include "toolkit/graphics/StylePainter.h"
#include "toolkit/graphics/SystemColors.h"
#include "toolkit/platform/Platform.h"
#include "toolkit/unicode/Win1252.h"

namespace tk::platform {
namespace {

using gfx::SystemColor;

// The classic metrics at 96 dots per inch: borders, the caption bar and the line below it,
// the small icon and the caption buttons.
constexpr int kSizingBorder = 4;
constexpr int kFixedBorder = 3;
constexpr int kCaption = 18;
constexpr int kCaptionLine = 1;
constexpr int kIcon = 16;
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 14;

// A length of the classic metrics at a density, rounded as the layout rounds.
int px(int length, int pixelsPerInch) {
    // Adding 48, half of 96, rounds to the nearest pixel: 3 at 120 per inch gives 408 / 96 = 4.
    // The floor of 1 keeps thin lines from vanishing at low densities.
    return std::max(1, (length * pixelsPerInch + 48) / 96);
}

gfx::Rgb colour(SystemColor c) {
    return gfx::systemColor(c);
}

gfx::Rgb blend(gfx::Rgb from, gfx::Rgb to, int step, int steps) {
    const auto channel = [&](int shift) {
        // Signed, because b - a is negative when a channel darkens. Step 0 gives `from` and step
        // `steps` gives `to`; the max avoids a division by zero when there is only one column.
        const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
        return static_cast<gfx::Rgb>(a + (b - a) * step / std::max(1, steps)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

std::uint32_t over(std::uint32_t argb, gfx::Rgb under) {
    // Adding 127 before dividing by 255 rounds to nearest: white at alpha 128 over black gives
    // 32767 / 255 = 128 in each channel. The result carries no alpha.
    const unsigned alpha = argb >> 24;
    const auto channel = [&](int shift) {
        const unsigned a = (argb >> shift) & 0xFF, b = (under >> shift) & 0xFF;
        return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

gfx::FontSpec captionFontSpec(int pixelsPerInch) {
    return {"MS Sans Serif", -px(11, pixelsPerInch), true};
}

ClassicFrame::ClassicFrame(const Icon* icon, bool fixedSize) : fixedSize_(fixedSize) {
    // An icon that is missing, empty, not square or short of pixels is left out: iconSize_ stays
    // 0, which paint() takes as no icon. Its sampling relies on the full square of pixels checked
    // here.
    if (!icon || icon->width <= 0 || icon->width != icon->height ||
        icon->argb.size() < static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height))
        return;
    icon_ = icon->argb;
    iconSize_ = icon->width;
}

FrameInsets ClassicFrame::insets(int pixelsPerInch) const {
    // Each length is rounded on its own and then added, so the sum matches the parts as painted.
    // At 96 a sizeable frame gets 4 at the sides and 4 + 18 + 1 = 23 on top, a fixed one 3 and 22.
    const int border = px(fixedSize_ ? kFixedBorder : kSizingBorder, pixelsPerInch);
    return {border, border + px(kCaption, pixelsPerInch) + px(kCaptionLine, pixelsPerInch), border, border};
}

gfx::Rect ClassicFrame::closeButton(gfx::Size outer, int pixelsPerInch) const {
    // The left inset serves as the plain border width, since the top one includes the caption. For
    // a sizeable window 200 wide at 96, the button spans 178 to 194, two pixels short of the
    // border at 196.
    const int border = insets(pixelsPerInch).left;
    return {outer.width - border - px(kButtonWidth + 2, pixelsPerInch), border + px(2, pixelsPerInch),
            px(kButtonWidth, pixelsPerInch), px(kButtonHeight, pixelsPerInch)};
}

ClassicFrame::Part ClassicFrame::hit(gfx::Point at, gfx::Size outer, int pixelsPerInch) const {
    const FrameInsets in = insets(pixelsPerInch);
    const gfx::Rect client =
        gfx::Rect::fromEdges(in.left, in.top, outer.width - in.right, outer.height - in.bottom);
    if (client.contains(at)) return Part::Client;
    // Tested before the caption, whose rectangle contains the button. The line below the caption
    // belongs to neither and counts as Border.
    if (closeButton(outer, pixelsPerInch).contains(at)) return Part::CloseButton;
    const gfx::Rect caption{in.left, in.left, outer.width - in.width(), px(kCaption, pixelsPerInch)};
    return caption.contains(at) ? Part::Caption : Part::Border;
}

std::uint32_t ClassicFrame::resizeEdges(gfx::Point at, gfx::Size outer, int pixelsPerInch) const {
    // xdg_toplevel.resize_edge: top 1, bottom 2, left 4, right 8, combined for corners.
    const int corner = px(kCaption, pixelsPerInch);
    std::uint32_t edges = 0;
    if (at.y < corner) edges |= 1;
    if (at.y >= outer.height - corner) edges |= 2;
    if (at.x < corner) edges |= 4;
    if (at.x >= outer.width - corner) edges |= 8;
    // Along one side, away from the corners, only that side.
    const FrameInsets in = insets(pixelsPerInch);
    if (at.x >= in.left && at.x < outer.width - in.right) edges &= 1 | 2;
    if (at.y >= in.left && at.y < outer.height - in.bottom) edges &= 4 | 8;
    return edges;
}

void ClassicFrame::paint(FrameSurface& target, gfx::Size outer, int pixelsPerInch, const Look& look,
                         const gfx::Font& captionFont) const {
    const FrameInsets in = insets(pixelsPerInch);
    const int unit = px(1, pixelsPerInch);
    // The caption strip, drawn on a canvas of its own size with the toolkit's painters.
    gfx::Canvas strip({outer.width, in.top});
    strip.fillRect({0, 0, outer.width, in.top}, colour(SystemColor::ActiveBorder));
    const gfx::Rect caption{in.left, in.left, outer.width - in.width(), px(kCaption, pixelsPerInch)};
    const gfx::Rgb from = colour(look.active ? SystemColor::ActiveCaption : SystemColor::InactiveCaption);
    const gfx::Rgb to =
        colour(look.active ? SystemColor::GradientActiveCaption : SystemColor::GradientInactiveCaption);
    // The first column gets `from` exactly and the last gets `to`, hence width - 1 steps.
    for (int x = 0; x < caption.width; ++x)
        strip.drawVLine(caption.left + x, caption.top, caption.bottom(),
                        blend(from, to, x, caption.width - 1));
    int textLeft = caption.left + px(2, pixelsPerInch);
    if (iconSize_ > 0) {
        // The small icon, taken from the large one by nearest pixels.
        const int size = px(kIcon, pixelsPerInch);
        const int top = caption.top + (caption.height - size) / 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const gfx::Point at{caption.left + unit + x, top + y};
                // The source row is truncated before it is multiplied by the row length, so the
                // order of operations matters. Shrinking 32 to 16, x = 5, y = 3 reads row 6,
                // column 10, index 202.
                const std::uint32_t argb =
                    icon_[static_cast<std::size_t>(y * iconSize_ / size * iconSize_ + x * iconSize_ / size)];
                // Blends with the gradient already on the strip, so the gradient has to be drawn
                // first.
                strip.setPixel(at, over(argb, strip.pixel(at.x, at.y)));
            }
        textLeft = caption.left + px(kIcon + 4, pixelsPerInch);
    }
    const gfx::Rect button = closeButton(outer, pixelsPerInch);
    {
        const gfx::FontMetrics& metrics = captionFont.metrics();
        const int textTop = caption.top + (caption.height - metrics.ascent - metrics.descent) / 2;
        // A long caption is cut two units before the close button. The block ends the clip's life
        // before the button is painted.
        gfx::ClipScope clip(
            strip, {0, 0},
            gfx::Rect::fromEdges(textLeft, caption.top, button.left - 2 * unit, caption.bottom()));
        strip.drawText({textLeft, textTop}, unicode::utf8ToWin1252(look.caption), captionFont,
                       colour(look.active ? SystemColor::CaptionText : SystemColor::InactiveCaptionText));
    }
    gfx::paintButtonFrame(strip, button, {look.closePressed, false, false});
    // The cross, two pixels thick at 96 dots per inch, a pixel lower and righter while pressed.
    const int shift = look.closePressed ? unit : 0, side = px(7, pixelsPerInch),
              thickness = px(2, pixelsPerInch);
    const int crossLeft = button.left + px(4, pixelsPerInch) + shift,
              crossTop = button.top + px(3, pixelsPerInch) + shift;
    // Two diagonals, each row `thickness` wide. At 96, row 0 sets columns 0, 1 and 6, 7, and row 3
    // has both strokes on 3 and 4; the cross is thus 8 wide, centred in the 16 of the button.
    for (int i = 0; i < side; ++i)
        for (int t = 0; t < thickness; ++t) {
            strip.setPixel({crossLeft + i + t, crossTop + i}, colour(SystemColor::BtnText));
            strip.setPixel({crossLeft + side - 1 - i + t, crossTop + i}, colour(SystemColor::BtnText));
        }
    // Goes out before the rings, which overwrite its outermost pixels.
    target.put(strip, {0, 0});

    // The borders beside and below the client, then the raised edge all round.
    const gfx::Rgb face = colour(SystemColor::ActiveBorder);
    target.fill({0, in.top, in.left, outer.height - in.top}, face);
    target.fill({outer.width - in.right, in.top, in.right, outer.height - in.top}, face);
    target.fill({0, outer.height - in.bottom, outer.width, in.bottom}, face);
    const auto ring = [&](int inset, SystemColor light, SystemColor dark) {
        const gfx::Rect box{inset, inset, outer.width - 2 * inset, outer.height - 2 * inset};
        target.fill({box.left, box.top, box.width, unit}, colour(light));
        target.fill({box.left, box.top, unit, box.height}, colour(light));
        // The dark sides come after the light ones and so own the shared corners at top right and
        // bottom left.
        target.fill({box.left, box.bottom() - unit, box.width, unit}, colour(dark));
        target.fill({box.right() - unit, box.top, unit, box.height}, colour(dark));
    };
    ring(0, SystemColor::Light3D, SystemColor::DkShadow3D);
    ring(unit, SystemColor::BtnHighlight, SystemColor::BtnShadow);
}

}  // namespace tk::platform
