// The page's way in: browser.js calls these with the input it gathered, in device pixels
// and UTF-8, and then steps the program. Each pushes at most a few events and returns.

#include <emscripten/emscripten.h>

#include "toolkit/platform/browser/BrowserPlatform.h"
#include "toolkit/platform/browser/DomKeys.h"

namespace {

using tk::platform::browser::BrowserPlatform;
using tk::platform::browser::BrowserWindow;

BrowserWindow* windowOf(unsigned id) {
    // Null while no platform exists, so an export called too early drops its input; every caller
    // tests the pointer before using it.
    BrowserPlatform* platform = BrowserPlatform::current();
    return platform ? platform->window(id) : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void corvalina_pointer(unsigned id, int kind, int x, int y, int button,
                                            unsigned modifiers, double time) {
    // The time goes through 64 bits because converting a double beyond the 32-bit range straight
    // to uint32_t is undefined; the second cast wraps instead, so 4294967301 ms becomes 5.
    if (BrowserWindow* window = windowOf(id))
        window->pointer(kind, {x, y}, button, modifiers,
                        static_cast<std::uint32_t>(static_cast<std::uint64_t>(time)));
}

EMSCRIPTEN_KEEPALIVE void corvalina_key(int pressed, const char* key, const char* code, unsigned modifiers) {
    // A key event carries no window id: press and release each go to the window active at that
    // moment, which may differ between the two.
    BrowserPlatform* platform = BrowserPlatform::current();
    if (BrowserWindow* window = platform ? platform->activeWindow() : nullptr)
        window->key(pressed != 0,
                    tk::platform::browser::keyFromDom(key ? key : "", code ? code : "", modifiers));
}

EMSCRIPTEN_KEEPALIVE void corvalina_clipboard(unsigned id, const char* utf8) {
    // A null pointer becomes nullopt, an answer without text, which stays distinct from an empty
    // string.
    if (BrowserWindow* window = windowOf(id))
        window->clipboardAnswered(utf8 ? std::optional<std::string>(utf8) : std::nullopt);
}

// accessibility.js names a screen reader's actions by these numbers.
static_assert(static_cast<int>(tk::platform::AccessibleActionKind::Press) == 0 &&
              static_cast<int>(tk::platform::AccessibleActionKind::Focus) == 1);

EMSCRIPTEN_KEEPALIVE void corvalina_reader(unsigned id, unsigned node, int kind) {
    // The number comes from the script, so it is checked before the cast: other values would make
    // a kind the enum does not name. The assertion above ties 0 and 1 to Press and Focus.
    if (kind != 0 && kind != 1) return;
    tk::platform::AccessibleAction action;
    action.node = node;
    action.kind = static_cast<tk::platform::AccessibleActionKind>(kind);
    if (BrowserWindow* window = windowOf(id)) window->readerAction(action);
}

EMSCRIPTEN_KEEPALIVE void corvalina_serve_readers() {
    if (BrowserPlatform* platform = BrowserPlatform::current()) platform->serveReaders();
}

EMSCRIPTEN_KEEPALIVE void corvalina_density(double devicePixelRatio) {
    if (BrowserPlatform* platform = BrowserPlatform::current())
        platform->setDevicePixelRatio(devicePixelRatio);
}

}  // extern "C"
