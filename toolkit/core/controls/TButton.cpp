/*
 * Turns mouse and keyboard input into clicks and draws the button from the state that input
 * leaves. A left press is tracked by mouseDown_ and mouseInside_, a held space bar by spaceDown_,
 * and paint sees them combined through isPressed. Default and Cancel are kept both as a flag on
 * the button and as a pointer on its form.
 */
#include "toolkit/core/controls/TButton.h"

#include "toolkit/core/form/TForm.h"
#include "toolkit/graphics/StylePainter.h"
#include "toolkit/graphics/SystemColors.h"

namespace tk {

using platform::Key;

TButton::TButton(TComponent* owner) : TWinControl(owner) {}

void TButton::SetDefault(bool on) {
    default_ = on;
    // Switching the mark off clears the form's pointer only if it names this button, so another
    // default button keeps its role.
    if (TForm* f = form()) f->defaultButton = on ? this : (f->defaultButton == this ? nullptr : f->defaultButton);
    Invalidate();
}

void TButton::SetCancel(bool on) {
    cancel_ = on;
    if (TForm* f = form()) f->cancelButton = on ? this : (f->cancelButton == this ? nullptr : f->cancelButton);
}

void TButton::Click() {
    // The result is set before OnClick runs, so a handler can still replace it. Zero leaves the
    // form's result alone.
    if (modalResult_ != 0)
        if (TForm* f = form()) f->SetModalResult(modalResult_);
    TWinControl::Click();
}

bool TButton::drawnAsDefault() const {
    // The focused button is the one Enter presses; with the focus elsewhere, the
    // button marked Default is.
    if (Focused()) return true;
    const TForm* f = form();
    if (!default_ || !f) return false;
    return !dynamic_cast<const TButton*>(f->ActiveControl());
}

void TButton::paint(gfx::Canvas& canvas) const {
    const gfx::Rect box{0, 0, Width(), Height()};
    const bool pressed = isPressed();
    gfx::paintButtonFrame(canvas, box, {pressed, drawnAsDefault(), Focused()});
    const gfx::Font& face = Font().face();
    const int shift = pressed ? 1 : 0;
    // Centres the caption: 40 pixels of text in a width of 75 start at 17, or at 18 while pressed.
    const int x = (Width() - face.textWidth(Caption())) / 2 + shift;
    const int y = (Height() - face.height()) / 2 + shift;
    const gfx::Rgb ink = Enabled() ? colorToRgb(Font().Color()) : gfx::systemColor(gfx::SystemColor::GrayText);
    canvas.drawText({x, y}, Caption(), face, ink);
}

void TButton::mouseDown(const MouseEvent& e) {
    if (e.button != platform::MouseButton::Left) return;
    mouseDown_ = true;
    mouseInside_ = true;
    Invalidate();
}

void TButton::mouseMove(const MouseEvent& e) {
    if (!mouseDown_) return;
    const bool inside = gfx::Rect{0, 0, Width(), Height()}.contains(e.position);
    // Only crossing the edge repaints; dragging out and back in shows the button raised, then
    // pressed again.
    if (inside == mouseInside_) return;
    mouseInside_ = inside;
    Invalidate();
}

void TButton::mouseUp(const MouseEvent& e) {
    if (!mouseDown_ || e.button != platform::MouseButton::Left) return;
    // Cleared before Click, so that the handler finds the button already released.
    mouseDown_ = false;
    const bool inside = gfx::Rect{0, 0, Width(), Height()}.contains(e.position);
    Invalidate();
    if (inside && Visible() && Enabled()) Click();
}

bool TButton::wantsKey(const KeyEvent& e) const {
    if (e.key == Key::Space) return (e.modifiers & (platform::Ctrl | platform::Alt)) == 0;
    return e.key == Key::Enter && e.modifiers == platform::NoModifier;
}

void TButton::keyDown(const KeyEvent& e) {
    if (e.key == Key::Enter) {
        Click();
    } else if (e.key == Key::Space && !spaceDown_) {
        // Repeated key-down events for a held space bar stop at this flag, so one release gives
        // one click.
        spaceDown_ = true;
        Invalidate();
    }
}

void TButton::keyUp(const KeyEvent& e) {
    if (e.key != Key::Space || !spaceDown_) return;
    spaceDown_ = false;
    Invalidate();
    Click();
}

void TButton::focusChanged() {
    // Losing the focus drops a held space bar, and its later release no longer clicks.
    if (!Focused()) spaceDown_ = false;
    // Every button's look may change with the focus: the default frame moves.
    if (TForm* f = form()) {
        for (TControl* c : f->Controls())
            if (dynamic_cast<TButton*>(c)) c->Invalidate();
    } else {
        Invalidate();
    }
}

}  // namespace tk
