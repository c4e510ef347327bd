#pragma once

// A control is a component with a box on its parent, a visibility, a font and a colour.
// Graphic controls (labels, images) paint on the form's own surface; windowed controls
// (TWinControl: buttons, text boxes) lie above them and can take the keyboard focus.
// A control never paints from a handler: it changes state and calls Invalidate(); the
// form paints every dirty area before it waits for the next event.

#include <functional>
#include <string>

#include "toolkit/core/controls/TColor.h"
#include "toolkit/core/controls/TFont.h"
#include "toolkit/core/object/TComponent.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/Platform.h"

namespace tk {

class TWinControl;
class TForm;

using TNotifyEvent = std::function<void(TObject* sender)>;
using platform::KeyEvent;
using platform::MouseEvent;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The form the control sits on, or nullptr while it has no parent.
    TForm* form() const;

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    gfx::Rect BoundsRect() const { return bounds_; }
    void SetBounds(gfx::Rect bounds);
    void SetLeft(int v) { SetBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
    void SetTop(int v) { SetBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
    void SetWidth(int v) { SetBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
    void SetHeight(int v) { SetBounds({bounds_.left, bounds_.top, bounds_.width, v}); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    // The caption of labels and buttons, the text of text boxes: Windows-1252.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // What a screen reader calls the control where its caption says nothing (a picture's
    // content): UTF-8, empty for none.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(std::string utf8) { accessibleName_ = std::move(utf8); }

    TNotifyEvent OnClick;
    virtual void Click();

    virtual bool isWindowed() const { return false; }
    // Paints in control coordinates; the canvas is clipped to the control's box.
    virtual void paint(gfx::Canvas& canvas) const = 0;
    // Asks the form to repaint the control's box.
    void Invalidate() const;

    // Input in control coordinates. Mouse events after a press go to the pressed
    // control until the release.
    virtual void mouseDown(const MouseEvent&) {}
    virtual void mouseMove(const MouseEvent&) {}
    virtual void mouseUp(const MouseEvent&) {}

    // Called once the stored layout has been read into the control.
    virtual void Loaded() {}

    // The parent's font or colour changed; controls that follow it copy it.
    void parentFontChanged(const TFont& parentFont);
    void parentColorChanged(TColor parentColor);

protected:
    virtual void fontChanged() { Invalidate(); }
    virtual void captionChanged() { Invalidate(); }
    virtual void visibilityChanged() {}
    virtual void colorChanged() { Invalidate(); }

private:
    TWinControl* parent_ = nullptr;
    gfx::Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    std::string caption_;
    std::string accessibleName_;
};

}  // namespace tk
