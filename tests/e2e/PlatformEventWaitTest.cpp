// The wait for X events must not sleep on events that Xlib has already read off the socket:
// it reads them whenever it flushes or waits for a reply, and then the socket stays quiet.

// clang-format off
#include "tests/e2e/PlatformFixture.h"
#include "toolkit/platform/x11/Connection.h"
// clang-format on

#include <X11/Xatom.h>

namespace e2e {
namespace {

using tk::platform::x11::Clock;
using tk::platform::x11::Connection;

// Far enough away that a wait which sleeps through a queued event cannot be mistaken for one
// that came back at once, however slow the machine.
constexpr std::chrono::seconds kLongWait{10};

class EventWaitOnXvfb : public PlatformOnXvfb {
protected:
    void SetUp() override {
        PlatformOnXvfb::SetUp();
        connection_ = std::make_unique<Connection>(server_.display());
        window_ = XCreateWindow(connection_->display(), connection_->root(), 0, 0, 10, 10, 0, CopyFromParent,
                                InputOnly, CopyFromParent, 0, nullptr);
        XSelectInput(connection_->display(), window_, PropertyChangeMask);
        XSync(connection_->display(), False);
    }
    void TearDown() override {
        connection_.reset();
        PlatformOnXvfb::TearDown();
    }

    // Another client changes a property of our window: one PropertyNotify on its way to us.
    void eventFromAnotherClient() {
        const unsigned char value = 1;
        XChangeProperty(session_.display(), window_, XA_WM_NAME, XA_STRING, 8, PropModeReplace, &value, 1);
        XSync(session_.display(), False);
    }

    std::unique_ptr<Connection> connection_;
    ::Window window_ = None;
};

TEST_F(EventWaitOnXvfb, ReturnsAtOnceForAnEventThatArrivedAfterTheLastLook) {
    // The event loop looked and found nothing; the event arrives before it starts to wait, and
    // the flush the wait begins with reads it into Xlib's queue.
    ASSERT_EQ(XPending(connection_->display()), 0);
    eventFromAnotherClient();
    const auto deadline = Clock::now() + kLongWait;
    connection_->waitReadable(deadline);
    EXPECT_TRUE(Clock::now() < deadline) << "slept while the event waited in Xlib's queue";
    EXPECT_EQ(XPending(connection_->display()), 1);
}

TEST_F(EventWaitOnXvfb, ReturnsAtOnceForAnEventReadDuringARoundTrip) {
    eventFromAnotherClient();
    // Any request that waits for a reply takes in the events before it.
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(connection_->display(), &focus, &revert);
    ASSERT_EQ(XEventsQueued(connection_->display(), QueuedAlready), 1);
    const auto deadline = Clock::now() + kLongWait;
    connection_->waitReadable(deadline);
    EXPECT_TRUE(Clock::now() < deadline) << "slept while the event waited in Xlib's queue";
}

}  // namespace
}  // namespace e2e
