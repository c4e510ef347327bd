#include "toolkit/graphics/StylePainter.h"

#include "toolkit/graphics/SystemColors.h"

namespace tk::gfx {

namespace {

// A one-pixel ring. The bottom and right lines run the full length and so own the
// bottom-left and top-right corners, as in every classic bevel.
void paintRing(Canvas& canvas, Rect box, Rgb topLeft, Rgb bottomRight) {
    if (box.empty()) return;
    canvas.drawHLine(box.left, box.right() - 1, box.top, topLeft);
    canvas.drawVLine(box.left, box.top, box.bottom() - 1, topLeft);
    canvas.drawHLine(box.left, box.right(), box.bottom() - 1, bottomRight);
    canvas.drawVLine(box.right() - 1, box.top, box.bottom(), bottomRight);
}

constexpr int kFocusInset = 4;  // two bevel pixels, the default frame and one pixel of face

}  // namespace

void paintEdge(Canvas& canvas, Rect box, Edge edge) {
    const Rgb highlight = systemColor(SystemColor::BtnHighlight);
    const Rgb light = systemColor(SystemColor::Light3D);
    const Rgb shadow = systemColor(SystemColor::BtnShadow);
    const Rgb darkShadow = systemColor(SystemColor::DkShadow3D);
    if (edge == Edge::Raised) {
        paintRing(canvas, box, highlight, darkShadow);
        paintRing(canvas, box.inflated(-1), light, shadow);
    } else {
        paintRing(canvas, box, shadow, highlight);
        paintRing(canvas, box.inflated(-1), darkShadow, light);
    }
}

void paintButtonFrame(Canvas& canvas, Rect box, const ButtonLook& look) {
    const Rgb face = systemColor(SystemColor::BtnFace);
    if (look.isDefault) {
        const Rgb frame = systemColor(SystemColor::WindowFrame);
        paintRing(canvas, box, frame, frame);
        if (look.pressed) {
            // A pressed default button is flat: one shadow line inside the frame.
            const Rgb shadow = systemColor(SystemColor::BtnShadow);
            paintRing(canvas, box.inflated(-1), shadow, shadow);
            canvas.fillRect(box.inflated(-2), face);
        } else {
            paintEdge(canvas, box.inflated(-1), Edge::Raised);
            canvas.fillRect(box.inflated(-3), face);
        }
    } else {
        paintEdge(canvas, box, look.pressed ? Edge::Sunken : Edge::Raised);
        canvas.fillRect(box.inflated(-2), face);
    }
    if (look.focused) canvas.drawFocusRect(buttonFocusRect(box), face ^ 0xFFFFFF);
}

Rect buttonFocusRect(Rect box) {
    return box.inflated(-kFocusInset);
}

}  // namespace tk::gfx
