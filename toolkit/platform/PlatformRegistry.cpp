#include "toolkit/platform/PlatformRegistry.h"

#include <stdexcept>

#if TK_PLATFORM_WAYLAND
#include "toolkit/platform/wayland/OpenWaylandPlatform.h"
#endif
#if TK_PLATFORM_X11
#include "toolkit/platform/x11/OpenX11Platform.h"
#endif
#if TK_PLATFORM_WIN32
#include "toolkit/platform/win32/OpenWin32Platform.h"
#endif

namespace tk::platform {
namespace {

struct Backend {
    std::string_view name;
    // Whether the window system seems to be there; the last backend is opened anyway, so
    // that its own error says what is missing.
    bool (*present)();
    std::unique_ptr<Platform> (*open)();
};

// Every window system the toolkit knows, built or not, so that a known name this build
// lacks is told apart from a misspelt one.
constexpr std::string_view kKnown[] = {"wayland", "x11", "win32"};

const std::vector<Backend>& backends() {
    static const std::vector<Backend> built = [] {
        std::vector<Backend> list;
        // A Wayland backend goes first, present when $WAYLAND_DISPLAY names a display: a
        // Wayland session often serves X11 as well, and the native one is the better.
#if TK_PLATFORM_WAYLAND
        list.push_back(
            {"wayland", [] { return waylandDisplayNamed(); }, [] { return openWaylandPlatform(); }});
#endif
#if TK_PLATFORM_X11
        list.push_back({"x11", [] { return true; }, [] { return openX11Platform(); }});
#endif
#if TK_PLATFORM_WIN32
        list.push_back({"win32", [] { return true; }, [] { return openWin32Platform(); }});
#endif
        return list;
    }();
    return built;
}

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The name as the message shows it: on one line, and short, whatever the user typed.
std::string shown(std::string_view name) {
    constexpr std::size_t kLongest = 40;
    std::string text;
    for (const char c : name.substr(0, kLongest))
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (name.size() > kLongest) text += "...";
    return text;
}

[[noreturn]] void refuse(std::string_view forced, std::string_view forcedBy, std::string_view why) {
    std::string message(forcedBy.empty() ? "the platform asked for" : forcedBy);
    // Appended piece by piece: GCC 12 takes chains of + on strings for overlapping copies.
    message.append(" names \"").append(shown(forced)).append("\", ").append(why).append("; the build has");
    for (const Backend& backend : backends()) message.append(" ").append(backend.name);
    throw std::invalid_argument(message);
}

}  // namespace

std::unique_ptr<Platform> openPlatform(std::string_view forced, std::string_view forcedBy) {
    if (!forced.empty()) {
        for (const Backend& backend : backends())
            if (sameName(backend.name, forced)) return backend.open();
        for (std::string_view known : kKnown)
            if (sameName(known, forced)) refuse(forced, forcedBy, "a window system left out of this build");
        refuse(forced, forcedBy, "which is no window system");
    }
    const std::vector<Backend>& built = backends();
    if (built.empty()) throw std::logic_error("this build has no window system to open");
    for (std::size_t i = 0; i + 1 < built.size(); ++i)
        if (built[i].present()) return built[i].open();
    return built.back().open();
}

}  // namespace tk::platform
