#pragma once

#include "toolkit/core/controls/TWinControl.h"

namespace tk {

// A push button. A left click (press and release over it), Space (on release) or Enter
// press it; each press calls OnClick once.
class TButton : public TWinControl {
public:
    static constexpr std::string_view ClassName = "TButton";

    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }

    void Click() override;
    bool isPressed() const { return (mouseDown_ && mouseInside_) || spaceDown_; }

    void paint(gfx::Canvas& canvas) const override;
    void mouseDown(const MouseEvent&) override;
    void mouseMove(const MouseEvent&) override;
    void mouseUp(const MouseEvent&) override;
    bool wantsKey(const KeyEvent& e) const override;
    void keyDown(const KeyEvent&) override;
    void keyUp(const KeyEvent&) override;
    void focusChanged() override;

private:
    bool drawnAsDefault() const;

    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
    bool mouseDown_ = false;
    bool mouseInside_ = false;
    bool spaceDown_ = false;
};

}  // namespace tk
