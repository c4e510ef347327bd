// The platform contract on a web page, in Chromium: the windows are the page's canvases,
// the input real DOM events dispatched on them, the pixels read back from the canvases.
// The suite runs in one turn of the page's event loop, so what a page only learns on a later
// turn (the system clipboard's answer) is left to the page's own tests (tests/web).

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/web/WebFaces.h"
#include "tests/conformance/PlatformContract.h"
#include "toolkit/graphics/freetype/EmbeddedFaces.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/platform/browser/BrowserPlatform.h"
#include "toolkit/platform/frame/ClassicFrame.h"

extern "C" void corvalina_key(int pressed, const char* key, const char* code, unsigned modifiers);

namespace conformance {
namespace {

// clang-format off
// One pixel of window `id`'s canvas, as 0xRRGGBB.
EM_JS(int, canvasPixel, (unsigned id, int x, int y), {
    const canvas = document.querySelector('canvas[data-window="' + id + '"]');
    const rgba = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
    return (rgba[0] << 16) | (rgba[1] << 8) | rgba[2];
});

// A mouse's pointer event at (x, y) of window `id`'s canvas, in its device pixels, as the
// browser makes it.
EM_JS(void, dispatchPointer, (unsigned id, const char* type, int x, int y, int buttonHeld), {
    const canvas = document.querySelector('canvas[data-window="' + id + '"]');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / Math.max(1, box.width);
    const name = UTF8ToString(type);
    canvas.dispatchEvent(new PointerEvent(name, {
        clientX: box.left + (x + 0.5) / scale, clientY: box.top + (y + 0.5) / scale,
        button: name === 'pointermove' ? -1 : 0, buttons: buttonHeld ? 1 : 0,
        pointerId: 1, pointerType: 'mouse', isPrimary: true, bubbles: true, cancelable: true}));
});
// clang-format on

using tk::platform::browser::BrowserPlatform;
using tk::platform::browser::BrowserWindow;
namespace p = tk::platform;

enum class PointerEvent { Down, Move, Up };

class BrowserDriver final : public BackendDriver {
public:
    BrowserDriver()
        : platform_(std::make_shared<tk::gfx::FreeTypeEngine>(
              std::make_unique<tk::gfx::EmbeddedFaces>(corvalina::web::programFaces()))) {}

    p::Platform& platform() override { return platform_; }
    // A canvas shown is on the page at once, and showing activates it.
    void waitUntilShown(p::Window&) override {}
    // The page's input reaches the program while it is dispatched: what is to come has come.
    bool pumpUntil(const std::function<bool()>& done) override {
        // The keyboard repeats a held key as presses, a few times while the program waits.
        for (int repeats = 0; heldKey_ && !done() && repeats < 10; ++repeats) key(true, *heldKey_);
        return done();
    }
    void click(p::Window& window, tk::gfx::Point at) override {
        pointerTo(window, at);
        leftButton(window, true);
        leftButton(window, false);
    }
    void pointerTo(p::Window& window, tk::gfx::Point at) override {
        pointer_ = outerPoint(window, at);
        dispatch(window, PointerEvent::Move, pointer_, buttonHeld_);
    }
    void leftButton(p::Window& window, bool down) override {
        buttonHeld_ = down;
        dispatch(window, down ? PointerEvent::Down : PointerEvent::Up, pointer_, down);
    }
    // The events' times are the page's own clock: a person slow to act lets it run.
    void letTimePass(std::chrono::milliseconds time) override {
        const double until = emscripten_get_now() + static_cast<double>(time.count());
        while (emscripten_get_now() < until) {
        }
    }
    void type(p::Window&, const TypedKey& typed) override {
        key(true, typed);
        key(false, typed);
    }
    void keyDown(p::Window&, const TypedKey& typed) override {
        heldKey_ = typed;
        key(true, typed);
    }
    void keyUp(p::Window&, const TypedKey& typed) override {
        heldKey_.reset();
        key(false, typed);
    }
    void closeButton(p::Window& window) override {
        const tk::gfx::Rect button = frame(window).closeButton(outerSize(window), density(window));
        pointer_ = {button.left + button.width / 2, button.top + button.height / 2};
        dispatch(window, PointerEvent::Down, pointer_, true);
        dispatch(window, PointerEvent::Up, pointer_, false);
    }
    bool othersCanDestroyWindows() override { return false; }
    void destroyedByOthers(p::Window&) override {}
    bool othersResizeWindows() override { return false; }
    void resizeClient(p::Window&, tk::gfx::Size) override {}
    bool canWait() override { return false; }
    tk::gfx::Rgb screenPixel(p::Window& window, tk::gfx::Point at) override {
        const tk::gfx::Point outer = outerPoint(window, at);
        return static_cast<tk::gfx::Rgb>(canvasPixel(pageId(window), outer.x, outer.y));
    }
    std::string captionOf(p::Window& window) override { return browser(window).caption(); }
    std::optional<std::string> clipboardAsOthersSeeIt() override { return std::nullopt; }
    void putOnClipboardAsOthers(const std::string&) override {}
    std::optional<std::string> loseWindowSystem() override { return std::nullopt; }
    bool framesComeLate() override { return false; }
    void giveFrame(p::Window&, Frame) override {}

private:
    static BrowserWindow& browser(p::Window& window) { return static_cast<BrowserWindow&>(window); }
    static unsigned pageId(p::Window& window) { return static_cast<unsigned>(browser(window).id()); }
    static int density(p::Window& window) { return window.pixelsPerInch().value_or(96); }
    static tk::gfx::Size outerSize(p::Window& window) {
        const tk::gfx::Rect outer = *window.outerBounds();
        return {outer.width, outer.height};
    }
    // The frame as the page shows it around the window.
    static p::ClassicFrame frame(p::Window& window) {
        return p::ClassicFrame(nullptr, browser(window).dialog());
    }
    static tk::gfx::Point outerPoint(p::Window& window, tk::gfx::Point client) {
        const p::FrameInsets insets = frame(window).insets(density(window));
        return {client.x + insets.left, client.y + insets.top};
    }

    static void dispatch(p::Window& window, PointerEvent kind, tk::gfx::Point at, bool buttonHeld) {
        static constexpr const char* kTypes[] = {"pointerdown", "pointermove", "pointerup"};
        dispatchPointer(pageId(window), kTypes[static_cast<int>(kind)], at.x, at.y, buttonHeld ? 1 : 0);
    }

    // A key as the page's host hands it over: the DOM's name for it.
    static void key(bool pressed, const TypedKey& typed) {
        const std::string name = typed.name;
        const std::string dom = name == "Return"      ? "Enter"
                                : name == "BackSpace" ? "Backspace"
                                : name == "Escape"    ? "Escape"
                                : name == "space"     ? " "
                                                      : typed.text;
        corvalina_key(pressed ? 1 : 0, dom.c_str(), "", 0);
    }

    BrowserPlatform platform_;
    tk::gfx::Point pointer_;
    bool buttonHeld_ = false;
    std::optional<TypedKey> heldKey_;
};

INSTANTIATE_TEST_SUITE_P(Chromium, PlatformContract,
                         ::testing::Values(Backend{"Browser",
                                                   [] { return std::make_unique<BrowserDriver>(); }}),
                         backendName);

}  // namespace
}  // namespace conformance
