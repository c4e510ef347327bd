/*
 * Keeps the list of child controls, passes repaint areas up to the parent and hands font and
 * colour changes down to the children. The focus itself is held by the form, which the focus
 * methods ask or tell.
 */
#include "toolkit/core/controls/TWinControl.h"

#include <algorithm>

#include "toolkit/core/form/TForm.h"

namespace tk {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The loop ends only because SetParent(nullptr) takes the child out of controls_. Children are
// detached here, not deleted.
TWinControl::~TWinControl() {
    while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

bool TWinControl::CanFocus() const {
    const TForm* f = form();
    return f && f != this && Visible() && Enabled();
}

bool TWinControl::Focused() const {
    const TForm* f = form();
    return f && f->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TForm* f = form()) f->SetActiveControl(this);
}

void TWinControl::invalidateArea(gfx::Rect area) {
    // An area at x 5 in a control whose Left is 20 becomes x 25 in the parent.
    if (Parent() && Visible()) Parent()->invalidateArea(area.translated(Left(), Top()));
}

void TWinControl::insertControl(TControl& control) { controls_.push_back(&control); }

void TWinControl::removeControl(TControl& control) { std::erase(controls_, &control); }

void TWinControl::fontChanged() {
    TControl::fontChanged();
    for (TControl* c : controls_) c->parentFontChanged(Font());
}

void TWinControl::colorChanged() {
    TControl::colorChanged();
    for (TControl* c : controls_) c->parentColorChanged(Color());
}

}  // namespace tk
