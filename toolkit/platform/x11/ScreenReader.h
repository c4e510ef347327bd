#pragma once

// A window's part in serving screen readers: registered with the platform's AT-SPI bridge
// for its life, it tells the bridge where the window is and hands a reader's actions to the
// program as the window's events. With no bridge (a build without libsystemd, or a session
// with no accessibility bus) it serves nothing.

#include <optional>
#include <vector>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/atspi/WindowHost.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::atspi {
class Bridge;
}

namespace tk::platform::x11 {

class Connection;

class ScreenReader final : public atspi::WindowHost {
public:
    ScreenReader(atspi::Bridge* bridge, Connection& connection, const WindowOptions& options,
                 EventSink& events);
    ~ScreenReader() override;
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    void setWindow(::Window window) { window_ = window; }
    void setInputEnabled(bool on) { inputEnabled_ = on; }
    bool serving() const;
    void publish(const AccessibleTree& tree, const std::vector<AccessibleChange>& changes);

    std::optional<gfx::Point> clientOriginOnScreen() const override;
    void act(const AccessibleAction& action) override;

private:
    atspi::Bridge* bridge_;
    Connection& connection_;
    WindowId id_;
    EventSink& events_;
    ::Window window_ = None;
    bool inputEnabled_ = true;
};

}  // namespace tk::platform::x11
