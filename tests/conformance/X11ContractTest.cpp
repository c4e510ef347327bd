// The platform contract on X11: a private Xvfb without a window manager, input by XTEST.

// The platform interface must be seen before Xlib's macros (None, Bool) are defined.
// clang-format off
#include "tests/conformance/PlatformContract.h"
#include "toolkit/platform/x11/X11Platform.h"
// clang-format on

#include <unistd.h>

#include <algorithm>
#include <future>
#include <map>

#include "tests/e2e/harness/ClipboardOwner.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace conformance {
namespace {

// Drives the shared contract suite against a private X server. The platform interface exposes no X
// window id, so waitUntilShown finds it from outside and records it in ids_; the calls that act on
// a window from the X side look it up there.
class X11Driver final : public BackendDriver {
public:
    X11Driver()
        : server_(1024, 768),
          session_(server_.display()),
          platform_(tk::platform::openX11Platform(server_.display())) {}

    tk::platform::Platform& platform() override { return *platform_; }

    void waitUntilShown(tk::platform::Window& window) override {
        // A window already recorded keeps its id, so waiting again returns at once.
        if (ids_.count(&window)) return;
        ::Window found = None;
        pumpUntil([&] {
            // The new window is recognised as one of this process's windows not yet in ids_. If
            // two were unrecorded, the last listed would win, so wait for each window before
            // showing the next.
            for (const ::Window w : session_.windowsOf(getpid()))
                if (std::none_of(ids_.begin(), ids_.end(),
                                 [w](const auto& known) { return known.second == w; }))
                    found = w;
            return found != None;
        });
        // The result of pumpUntil is not looked at; a wait that gave up shows here as found still
        // being None.
        if (found == None) throw std::runtime_error("the window never became viewable");
        ids_[&window] = found;
    }

    bool pumpUntil(const std::function<bool()>& done) override {
        return waitForEventsUntil(*platform_, done);
    }

    void click(tk::platform::Window& window, tk::gfx::Point at) override {
        session_.click(id(window), at.x, at.y);
    }
    void type(tk::platform::Window&, const TypedKey& key) override { session_.key(key.name); }
    void closeButton(tk::platform::Window& window) override { session_.requestClose(id(window)); }
    void destroyedByOthers(tk::platform::Window& window) override {
        // XSync sends the buffered request and returns once the server has processed it, so the
        // window is gone before the test goes on.
        XDestroyWindow(session_.display(), id(window));
        XSync(session_.display(), False);
    }
    void resizeClient(tk::platform::Window& window, tk::gfx::Size client) override {
        XResizeWindow(session_.display(), id(window), static_cast<unsigned>(client.width),
                      static_cast<unsigned>(client.height));
        XSync(session_.display(), False);
    }
    tk::gfx::Rgb screenPixel(tk::platform::Window& window, tk::gfx::Point at) override {
        return session_.capture(id(window)).at(at.x, at.y);
    }
    std::string captionOf(tk::platform::Window& window) override {
        return session_.text(id(window), "_NET_WM_NAME").value_or("");
    }
    std::optional<std::string> clipboardAsOthersSeeIt() override {
        // The other client waits for the answer, which the platform gives from its loop.
        auto read = std::async(std::launch::async,
                               [this] { return session_.clipboardText(std::chrono::seconds(5)); });
        // The zero timeout only polls the future, so this thread stays free to run the platform's
        // loop while the other one blocks in clipboardText.
        pumpUntil([&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return read.get();
    }
    void putOnClipboardAsOthers(const std::string& utf8) override {
        // Held in a member so that the owner outlives this call; on a second call the new owner is
        // built before the old one is destroyed.
        owner_ =
            std::make_unique<e2e::ClipboardOwner>(server_.display(), utf8, e2e::ClipboardOwner::Answer::Utf8);
    }

private:
    ::Window id(tk::platform::Window& window) const { return ids_.at(&window); }

    // Declared first because session_ and platform_ are built from its display; members are
    // destroyed in reverse, so the server goes last.
    e2e::Xvfb server_;
    e2e::XSession session_;
    std::unique_ptr<tk::platform::Platform> platform_;
    std::map<const tk::platform::Window*, ::Window> ids_;
    std::unique_ptr<e2e::ClipboardOwner> owner_;
};

INSTANTIATE_TEST_SUITE_P(OnXvfb, PlatformContract,
                         ::testing::Values(Backend{"X11", [] { return std::make_unique<X11Driver>(); }}),
                         backendName);

}  // namespace
}  // namespace conformance
