#pragma once

// A windowed control: it lies above the graphic controls, can hold child controls and
// can take the keyboard focus. In this toolkit only forms hold children.

#include <vector>

#include "toolkit/core/controls/TControl.h"

namespace tk {

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    bool isWindowed() const override { return true; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on) { tabStop_ = on; }

    // Visible, enabled, on a form and not a form itself.
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // Keys reach the focused control first; one that does not want a key lets the form
    // use it (Tab moves the focus, Enter and Esc press the default and cancel buttons).
    virtual bool wantsKey(const KeyEvent&) const { return false; }
    virtual void keyDown(const KeyEvent&) {}
    virtual void keyUp(const KeyEvent&) {}
    virtual void focusChanged() { Invalidate(); }

    // Children in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    virtual void invalidateArea(gfx::Rect area);

    void insertControl(TControl& control);
    void removeControl(TControl& control);
    virtual void childBoundsChanged(TControl&) {}
    virtual void childVisibilityChanged(TControl&) {}

protected:
    void fontChanged() override;
    void colorChanged() override;

private:
    int tabOrder_ = -1;
    bool tabStop_ = true;
    std::vector<TControl*> controls_;
};

}  // namespace tk
