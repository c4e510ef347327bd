// The platform contract on the in-memory window system.

#include "tests/conformance/PlatformContract.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace conformance {
namespace {

using tk::platform::headless::HeadlessPlatform;
using tk::platform::headless::HeadlessWindow;

// Plays the person and the other programs for the contract tests by calling the in-memory platform
// it owns. Input is queued there and reaches the tests' sink as pumpUntil takes it, while pointer_
// and heldKey_ carry the mouse's place and a held key from one call to the next.
class HeadlessDriver final : public BackendDriver {
public:
    tk::platform::Platform& platform() override { return platform_; }
    void waitUntilShown(tk::platform::Window&) override {}
    // Asks `done` before each wait, so nothing is taken beyond what the condition needs. For three
    // presses of a held key, keyDown queues the first and this loop adds two repeats.
    bool pumpUntil(const std::function<bool()>& done) override {
        while (!done()) {
            // The keyboard repeats a held key whenever the program has taken what came before.
            if (heldKey_ && platform_.pendingEvents() == 0)
                platform_.keyDown(heldKey_->key, 0, heldKey_->text);
            // Without a held key an empty queue stays empty, so the condition can no longer come
            // true and the answer is false at once, with no deadline needed.
            if (platform_.pendingEvents() == 0) break;
            platform_.waitForEvents(std::chrono::milliseconds(0));
        }
        return done();
    }
    void click(tk::platform::Window& window, tk::gfx::Point at) override {
        // Sets the place directly rather than through pointerTo, so a click queues no mouse move
        // of its own.
        pointer_ = at;
        leftButton(window, true);
        leftButton(window, false);
    }
    void pointerTo(tk::platform::Window& window, tk::gfx::Point at) override {
        pointer_ = at;
        platform_.mouseMove(&headless(window), at);
    }
    void leftButton(tk::platform::Window& window, bool down) override {
        // pressAgain: at once after the press before, as a person clicks.
        if (down)
            platform_.pressAgain(&headless(window), pointer_);
        else
            platform_.mouseUp(&headless(window), pointer_);
    }
    // Moves the platform's clock without sleeping; this is what keeps two clicks at one place from
    // counting as a double click.
    void letTimePass(std::chrono::milliseconds time) override { platform_.advanceTime(time); }
    void type(tk::platform::Window&, const TypedKey& key) override {
        platform_.pressKey(key.key, 0, key.text);
    }
    void keyDown(tk::platform::Window&, const TypedKey& key) override {
        heldKey_ = key;
        platform_.keyDown(key.key, 0, key.text);
    }
    void keyUp(tk::platform::Window&, const TypedKey& key) override {
        // Forgotten before the release is queued, so that pumpUntil adds no repeat after it.
        heldKey_.reset();
        platform_.keyUp(key.key);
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
    std::optional<std::string> loseWindowSystem() override {
        platform_.loseWindowSystem();
        // The contract test looks for this text inside the WindowSystemError's message, so the two
        // must agree.
        return "in-memory window system";
    }
    bool framesComeLate() override {
        // More than a query: it switches the platform over, so it has to come before the windows
        // are shown.
        platform_.setFramesLearntLate(true);
        return true;
    }
    void giveFrame(tk::platform::Window& window, Frame frame) override {
        // With 4, 4, 23, 4 a window of 544 by 375 keeps a client of 536 by 348.
        headless(window).learnFrame({frame.left, frame.right, frame.top, frame.bottom});
    }

private:
    static HeadlessWindow& headless(tk::platform::Window& window) {
        // Unchecked cast: the window must come from this driver's own platform.
        return static_cast<HeadlessWindow&>(window);
    }
    HeadlessPlatform platform_;
    tk::gfx::Point pointer_;
    // Holds one key at a time, and its name and text are bare pointers that must outlive the hold.
    std::optional<TypedKey> heldKey_;
};

INSTANTIATE_TEST_SUITE_P(InMemory, PlatformContract,
                         ::testing::Values(Backend{"Headless",
                                                   [] { return std::make_unique<HeadlessDriver>(); }}),
                         backendName);

}  // namespace
}  // namespace conformance
