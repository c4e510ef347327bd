#pragma once

// A form is a top-level window: it owns its controls, one platform window and the
// canvas everything is drawn into. The canvas covers only the parts of the client that can
// show more than the form's colour (the controls' extent, and a scroll bar at the far edge,
// placed there from a cut in the canvas); the window shows that colour elsewhere, so that a
// maximized, very wide or very tall window costs what the content does. Input arrives as its window's events
// (handleEvent), is routed to the control under the pointer or to the focused control, and every change asks
// for a repaint of an area; paintPending() draws the dirty area and presents it, once per turn of the event
// loop.
//
// Reading order: the focus rules (SetActiveControl, selectNext), then input routing
// (mouseDown..keyUp), then painting (paintPending).

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/controls/TWinControl.h"
#include "toolkit/core/form/DensityScaling.h"
#include "toolkit/core/form/FormScrollBars.h"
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
    gfx::Size ClientSize() const { return clientSize_; }
    const FormScrollBars& scrollBars() const { return scrollBars_; }
    const gfx::Canvas& canvas() const { return canvas_; }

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
    // Input of the form's window, routed on to its controls.
    void mouseDown(const MouseEvent&) override;
    void mouseUp(const MouseEvent&) override;
    void mouseMove(const MouseEvent&) override;
    void keyDown(const KeyEvent&) override;
    void keyUp(const KeyEvent&) override;
    void clientResized(gfx::Size);
    void activated();
    void deactivated();
    void frameChanged();
    void densityChanged(const platform::DensityChanged&);
    void keepOrRestoreDesignedLayout();
    void clipboardAnswered(const std::optional<std::string>& utf8);

    void captionChanged() override;
    void focusFirstIfNone();
    TControl* controlAt(gfx::Point contentPoint) const;
    gfx::Point toContent(gfx::Point client) const;
    MouseEvent toControl(const MouseEvent& e, const TControl& c) const;
    void updateScrollRange();
    // The canvas's size and where it shows: the content's extent, and a scroll bar at the
    // client's far edge placed there without the canvas spanning the client to reach it.
    std::pair<gfx::Size, platform::CanvasPlacement> canvasLayout() const;
    // Placement (FormPlacement.cpp): where the form asks to go, and its bounds as far as the
    // window system tells them.
    std::optional<platform::Placement> placementIntent() const;
    void place();
    void takeBoundsFromWindow(gfx::Size clientBefore);
    void paintScrollBars(gfx::Canvas& canvas) const;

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
    std::optional<std::pair<gfx::Orientation, ScrollPart>> scrollPress_;
    int thumbGrabOffset_ = 0;

    std::function<void(const std::optional<std::string>&)> pasteAnswer_;
    std::deque<platform::EventData> inputAfterPaste_;

    std::unique_ptr<platform::Window> window_;
    platform::WindowId windowId_ = 0;
    gfx::Size clientSize_;
    gfx::Canvas canvas_;
    platform::CanvasPlacement placement_;
    std::optional<gfx::Rgb> toldBackground_;
    gfx::Rect dirty_;
    FormScrollBars scrollBars_;
};

}  // namespace tk
