#pragma once

// One top-level X window per platform window. It turns the X events the platform routes to
// it into events for the program's queue (through a table indexed by event type), keeps the
// outer size including the window manager's frame, and puts presented pixels on screen.

#include <array>
#include <memory>
#include <optional>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/FrameExtents.h"
#include "toolkit/platform/x11/ScreenImage.h"
#include "toolkit/platform/x11/ScreenReader.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class X11Platform;

class X11Window final : public Window {
public:
    X11Window(X11Platform& platform, const WindowOptions& options, EventSink& events);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    ::Window id() const { return id_; }

    void setCaption(const std::string& utf8) override;
    void moveTo(gfx::Point outerTopLeft) override;
    void place(const Placement& intent) override;
    std::optional<gfx::Rect> outerBounds() const override;
    gfx::Size clientSize() const override { return clientSize_; }
    void show() override;
    void hide() override;
    void setInputEnabled(bool enabled) override {
        inputEnabled_ = enabled;
        reader_.setInputEnabled(enabled);
    }
    using Window::present;
    void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) override;
    void setBackground(gfx::Rgb colour) override { image_->setBackground(colour); }
    void requestClipboardText() override;
    bool servesAccessibility() const override { return reader_.serving(); }
    void publishAccessibility(const AccessibleTree& tree,
                              const std::vector<AccessibleChange>& changes) override {
        reader_.publish(tree, changes);
    }

    // True when the event was reported to the program.
    bool handle(XEvent& event);
    // Reports an event that did not come from one of the window's own X events.
    void report(EventData event) { events_.push({reportedAs_, std::move(event)}); }

private:
    using Handler = bool (X11Window::*)(XEvent&);
    static const std::array<Handler, LASTEvent>& handlers();

    bool onExpose(XEvent&);
    bool onButton(XEvent&);
    bool onMotion(XEvent&);
    bool onKey(XEvent&);
    bool onConfigure(XEvent&);
    bool onMap(XEvent&);
    bool onUnmap(XEvent&);
    bool onFocus(XEvent&);
    bool onDestroy(XEvent&);
    bool onClientMessage(XEvent&);
    bool onProperty(XEvent&);

    bool reported(EventData event);
    KeyEvent translateKey(XKeyEvent& event);
    void applyFrameExtents(FrameExtents extents);
    // X always tells where a window is and, with an EWMH window manager, its frame.
    gfx::Rect currentOuter() const;
    void writeHints();
    void returnFocusToOwner();
    void reclaimFocusForOwner();

    X11Platform& platform_;
    Connection& connection_;
    EventSink& events_;
    const WindowId reportedAs_;
    const bool dialog_;
    const ::Window owner_;
    const bool managed_;  // an EWMH window manager ran when the window was made
    ::Window id_ = None;
    gfx::Rect outer_;  // as requested; the frame's real place is asked of the server once mapped
    FrameExtents extents_;
    bool extentsKnown_ = false;  // the window manager's first answer has been applied
    gfx::Size clientSize_;
    gfx::Size reportedSize_;
    bool viewable_ = false;
    bool everMapped_ = false;
    bool inputEnabled_ = true;
    bool active_ = false;
    // Another client destroyed the X window: its id is no longer ours to use.
    bool destroyed_ = false;
    XIC inputContext_ = nullptr;
    std::unique_ptr<ScreenImage> image_;
    ScreenReader reader_;
};

}  // namespace tk::platform::x11
