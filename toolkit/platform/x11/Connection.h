#pragma once

// The connection to the X server: the Display, the atoms, and the two things Xlib would
// otherwise handle by ending the process: protocol errors (always races with other clients
// here, such as a clipboard requestor whose window is already gone) are ignored, and a
// broken connection only marks the connection lost, so that the event loop can raise a
// DisplayError instead of Xlib calling exit().

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/Atoms.h"
#include "toolkit/platform/x11/ScreenFormat.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform {

// No display could be opened, or the X server went away while the program ran. The message
// names the display; the entry prints it as one line and ends with code 1.
class DisplayError : public WindowSystemError {
public:
    using WindowSystemError::WindowSystemError;
};

}  // namespace tk::platform

namespace tk::platform::x11 {

using Clock = std::chrono::steady_clock;

class Connection {
public:
    explicit Connection(const std::string& displayName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    int screen() const { return screen_; }
    ::Window root() const { return root_; }
    const Atoms& atoms() const { return atoms_; }
    const std::string& name() const { return name_; }
    // The visual, depth and colormap of every window of ours, and our colours' pixels there.
    ScreenFormat& format() { return *format_; }

    bool lost() const { return lost_; }
    // Throws DisplayError once the server has gone away.
    void throwIfLost() const;

    // Waits in poll() until the connection has something to read or `deadline` passes; returns
    // at once while Xlib's queue holds events, however they got there.
    // `alsoWatched` are other descriptors the wait ends for (their revents are not kept).
    void waitReadable(Clock::time_point deadline, std::vector<pollfd> alsoWatched = {});

    // Takes the first queued or arriving event that `matches`, leaving the others queued in
    // their order; false when none came within `limit` or the connection was lost.
    bool waitForEvent(const std::function<bool(const XEvent&)>& matches, XEvent& out,
                      std::chrono::milliseconds limit);

    // Whether an EWMH window manager runs now: _NET_SUPPORTING_WM_CHECK names a window that
    // names itself the same way (a stale property from a window manager that has quit does not).
    bool windowManagerRunning() const;

    // The server time of the latest event that carried one; ICCCM asks for it in place of
    // CurrentTime when taking a selection or the focus.
    Time lastEventTime() const { return lastEventTime_; }
    void noteEventTime(const XEvent& event);

private:
    static void markLost(Display*, void* connection);

    Display* display_ = nullptr;
    std::string name_;
    int screen_ = 0;
    ::Window root_ = None;
    Atoms atoms_{};
    std::unique_ptr<ScreenFormat> format_;
    bool lost_ = false;
    Time lastEventTime_ = CurrentTime;
};

}  // namespace tk::platform::x11
