// The platform contract on the in-memory window system.

#include "tests/conformance/PlatformContract.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace conformance {
namespace {

using tk::platform::headless::HeadlessPlatform;
using tk::platform::headless::HeadlessWindow;

class HeadlessDriver final : public BackendDriver {
public:
    tk::platform::Platform& platform() override { return platform_; }
    void waitUntilShown(tk::platform::Window&) override {}
    bool pumpUntil(const std::function<bool()>& done) override {
        while (!done() && platform_.pendingEvents() > 0)
            platform_.waitForEvents(std::chrono::milliseconds(0));
        return done();
    }
    void click(tk::platform::Window& window, tk::gfx::Point at) override {
        platform_.click(&headless(window), at);
    }
    void type(tk::platform::Window&, const TypedKey& key) override {
        platform_.pressKey(key.key, 0, key.text);
    }
    void closeButton(tk::platform::Window& window) override { platform_.requestClose(&headless(window)); }
    void destroyedByOthers(tk::platform::Window& window) override {
        platform_.destroyFromOutside(&headless(window));
    }
    void resizeClient(tk::platform::Window& window, tk::gfx::Size client) override {
        headless(window).resizeClient(client);
    }
    tk::gfx::Rgb screenPixel(tk::platform::Window& window, tk::gfx::Point at) override {
        return headless(window).pixel(at.x, at.y);
    }
    std::string captionOf(tk::platform::Window& window) override { return headless(window).caption(); }
    // The in-memory system's one clipboard is every program's.
    std::optional<std::string> clipboardAsOthersSeeIt() override { return platform_.clipboardText(); }
    void putOnClipboardAsOthers(const std::string& utf8) override { platform_.setClipboardText(utf8); }

private:
    static HeadlessWindow& headless(tk::platform::Window& window) {
        return static_cast<HeadlessWindow&>(window);
    }
    HeadlessPlatform platform_;
};

INSTANTIATE_TEST_SUITE_P(InMemory, PlatformContract,
                         ::testing::Values(Backend{"Headless",
                                                   [] { return std::make_unique<HeadlessDriver>(); }}),
                         backendName);

}  // namespace
}  // namespace conformance
