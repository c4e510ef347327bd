#pragma once

// A form is a top-level window: it owns its controls and one platform window. Input arrives
// as its window's events (handleEvent), goes to its scroll bars or is routed to the control
// under the pointer or to the focused control, and every change asks for a repaint of an
// area. Its surface (FormSurface) keeps the canvas and the dirty area; paintPending() has it
// draw and present, once per turn of the event loop.
//
// Reading order: the focus rules (SetActiveControl, selectNext), then input routing
// (mouseDown..keyUp), then painting (paint). Elsewhere in this folder: where the form goes
// on the screen (FormPlacement.cpp), fitting it to a density (DensityScaling.cpp); in
// binding/, reading its stored layout (FormLayout.cpp).

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/controls/TWinControl.h"
#include "toolkit/core/form/DensityScaling.h"
#include "toolkit/core/form/FormAccessibility.h"
#include "toolkit/core/form/FormScrollBars.h"
#include "toolkit/core/form/FormSurface.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/Platform.h"

namespace tk {

class TApplication;
class TButton;
struct FormBindings;

enum class TPosition { poDesigned, poDefault, poDesktopCenter, poScreenCenter };

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TApplication& Application() const;

    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int h) { textHeight_ = h; }

    TWinControl* ActiveControl() const { return activeControl_; }
    // False once the window system has said another window took over; the focused control
    // keeps its place but shows no caret, so an idle inactive window never wakes.
    bool WindowActive() const { return windowActive_; }
    void SetActiveControl(TWinControl* control);
    // Moves the focus along the tab order, cycling; with no control focused, forward
    // starts at the first and backward at the last.
    void selectNext(bool forward);

    void Show();
    void Hide();
    void Close();
    // Shows the form modal and returns its modal result once it has closed: a nested
    // loop, for a host that may block.
    int ShowModal();
    // Shows the form modal and returns at once; `closed` gets the modal result when it has
    // closed. Works on every host.
    void ShowModal(std::function<void(int)> closed);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }

    // Dialogs built by the toolkit: fixed size given as the client area, centred on the desktop.
    void makeDialog(gfx::Size clientSize);
    bool isDialog() const { return isDialog_; }
    TButton* defaultButton = nullptr;
    TButton* cancelButton = nullptr;

    // Whether the form takes mouse and keys (off while a modal form is open above it).
    void setInputEnabled(bool on);
    bool inputEnabled() const { return inputEnabled_; }

    bool hasWindow() const { return window_ != nullptr; }
    platform::Window* window() const { return window_.get(); }
    // Names the window in its events; 0 before the window exists.
    platform::WindowId windowId() const { return windowId_; }
    // One event of the form's window, taken from the application's queue.
    void handleEvent(const platform::EventData& event);
    // Asks the window system for the clipboard's text; `answer` gets it when it arrives.
    // Mouse and keys that come meanwhile wait and follow it, in order, so that what is
    // typed after a paste lands after the pasted text however slow the clipboard's owner.
    void requestClipboardText(std::function<void(const std::optional<std::string>& utf8)> answer);
    void createWindow();
    gfx::Size ClientSize() const { return surface_.clientSize(); }
    const FormScrollBars& scrollBars() const { return scrollBars_; }
    const gfx::Canvas& canvas() const { return surface_.canvas(); }

    void invalidateArea(gfx::Rect area) override;
    // Paints what became dirty since the last call and hands it to the window.
    void paintPending();
    void paint(gfx::Canvas& canvas) const override;

    // Reads the stored layout named after the form's class and binds it to the form.
    void loadLayout(const FormBindings& bindings);
    // Fits the layout to a density, always from the values it was loaded with.
    void scaleToDensity(int screenPixelsPerInch);
    // The density the form's window is shown at (before it has a window, the platform's).
    int windowPixelsPerInch() const;

    void childBoundsChanged(TControl&) override { updateScrollRange(); }
    void childVisibilityChanged(TControl& child) override;

private:
    // Input of the form's window, routed on to its scroll bars and its controls.
    void mouseDown(const MouseEvent&) override;
    void mouseUp(const MouseEvent&) override;
    void mouseMove(const MouseEvent&) override;
    void keyDown(const KeyEvent&) override;
    void keyUp(const KeyEvent&) override;
    // Whether the scroll bars took a pointer event; when they scrolled, everything shows anew.
    bool barsTook(BarInput input);
    void clientResized(gfx::Size);
    void activated();
    void deactivated();
    void clipboardAnswered(const std::optional<std::string>& utf8);
    // A screen reader's action: what the user's own click or focus would do, with its checks.
    void accessibleAction(const platform::AccessibleAction&);

    void captionChanged() override;
    void focusFirstIfNone();
    TControl* controlAt(gfx::Point contentPoint) const;
    gfx::Point toContent(gfx::Point client) const;
    MouseEvent toControl(const MouseEvent& e, const TControl& c) const;
    void updateScrollRange();

    // Placement (FormPlacement.cpp): where the form asks to go, and its bounds as far as the
    // window system tells them.
    std::optional<platform::Placement> placementIntent() const;
    void place();
    void takeBoundsFromWindow(gfx::Size clientBefore);
    void frameChanged();

    // Density (DensityScaling.cpp): the layout as designed, kept aside at the first fitting.
    void densityChanged(const platform::DensityChanged&);
    void keepOrRestoreDesignedLayout();

    TPosition position_ = TPosition::poDesigned;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    std::optional<DesignedLayout> designed_;
    int modalResult_ = mrNone;
    bool isDialog_ = false;
    gfx::Size dialogClientSize_;
    bool shownOnce_ = false;
    bool inputEnabled_ = true;
    bool windowActive_ = true;

    TWinControl* activeControl_ = nullptr;
    TControl* captured_ = nullptr;

    std::function<void(const std::optional<std::string>&)> pasteAnswer_;
    std::deque<platform::EventData> inputAfterPaste_;

    std::unique_ptr<platform::Window> window_;
    platform::WindowId windowId_ = 0;
    FormScrollBars scrollBars_;
    FormSurface surface_;
    FormAccessibility accessibility_;
};

}  // namespace tk
