#include "tests/wayland/Weston.h"

#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <thread>

#include "tests/wayland/CommandOutput.h"

namespace e2e {
namespace {

constexpr std::chrono::seconds kWestonStartLimit{20};

}  // namespace

Weston::Weston(int width, int height, int scale, int secondScale)
    : Weston(width, height, scale, secondScale, "desktop-shell.so") {}

std::unique_ptr<Weston> Weston::kiosk(int width, int height) {
    return std::unique_ptr<Weston>(new Weston(width, height, 1, 0, "kiosk-shell.so"));
}

Weston::Weston(int width, int height, int scale, int secondScale, const std::string& shell)
    : width_(width * scale), height_(height * scale), scale_(scale) {
    server_ = std::make_unique<Xvfb>(width * (scale + secondScale), height * std::max(scale, secondScale));
    session_ = std::make_unique<XSession>(server_->display());
    // The compositor compiles its keymap from the X keyboard's layout names, once, at start:
    // an Italian keyboard, on which the letters the tests type have keys of their own, with a
    // Compose key on the right Alt.
    ChildProcess setxkbmap("/usr/bin/setxkbmap",
                           {"-display", server_->display(), "-layout", "it", "-option", "compose:ralt"});
    if (setxkbmap.waitForExit(std::chrono::seconds(10)) != 0)
        throw std::runtime_error("setxkbmap could not set the Italian layout");
    char pattern[] = "/tmp/corvalina-wayland-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a runtime directory for weston");
    runtimeDirectory_ = pattern;
    socket_ = "weston-test";
    // No animations: a window shows at once as it is, and goes at once. No panel: nothing on
    // the desktop starts other programs.
    const std::string config = runtimeDirectory_ + "/weston.ini";
    if (FILE* file = std::fopen(config.c_str(), "w")) {
        std::fputs(
            "[shell]\npanel-position=none\nanimation=none\nclose-animation=none\nstartup-animation="
            "none\nfocus-animation=none\n",
            file);
        if (secondScale) std::fprintf(file, "[output]\nname=screen1\nscale=%d\n", secondScale);
        std::fclose(file);
    }
    LaunchOptions options;
    options.quiet = std::getenv("WESTON_LOG") == nullptr;
    options.environment["DISPLAY"] = server_->display();
    options.environment["XDG_RUNTIME_DIR"] = runtimeDirectory_;
    options.environment["WAYLAND_DISPLAY"] = std::nullopt;
    // No idle lock, a debug interface for the scene graph, software rendering. A scale on the
    // command line would hold for every output.
    std::vector<std::string> arguments{"--backend=x11-backend.so",
                                       "--use-pixman",
                                       "--idle-time=0",
                                       "--shell=" + shell,
                                       "--debug",
                                       "--config=" + config,
                                       "--socket=" + socket_,
                                       "--width=" + std::to_string(width),
                                       "--height=" + std::to_string(height)};
    if (secondScale)
        arguments.push_back("--output-count=2");
    else
        arguments.push_back("--scale=" + std::to_string(scale));
    compositor_ = std::make_unique<ChildProcess>("/usr/bin/weston", arguments, options);
    // Ready once its shell has drawn the desktop's background.
    const auto deadline = std::chrono::steady_clock::now() + kWestonStartLimit;
    while (commandOutput("WAYLAND_DISPLAY=" + socket_ + " XDG_RUNTIME_DIR=" + runtimeDirectory_ +
                         " weston-debug scene-graph 2>/dev/null")
               .find(shell == "kiosk-shell.so" ? "kiosk shell background" : "background for output") ==
           std::string::npos) {
        if (!compositor_->running() || std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("weston did not start on " + server_->display());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One report each time the screen goes from drawn to changed (waitForRepaint clears it).
    repaints_ = std::make_unique<XSession>(server_->display());
    int errorBase = 0;
    if (!XDamageQueryExtension(repaints_->display(), &damageEvent_, &errorBase))
        throw std::runtime_error("the X server " + server_->display() + " has no DAMAGE extension");
    damage_ = XDamageCreate(repaints_->display(), repaints_->root(), XDamageReportNonEmpty);
    XSync(repaints_->display(), False);
    // The second output's X window, made at the corner like the first, goes right of it.
    if (secondScale) {
        ::Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        XQueryTree(session_->display(), session_->root(), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i)
            if (session_->text(children[i], "_NET_WM_NAME").value_or("").find("screen1") != std::string::npos)
                XMoveWindow(session_->display(), children[i], width_, 0);
        if (children) XFree(children);
        XSync(session_->display(), False);
        // New windows go to the output under the pointer: the first.
        pointerTo(width_ / 2, height_ / 2);
    }
}

Weston::~Weston() {
    compositor_.reset();
    repaints_.reset();
    session_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDirectory_, ignored);
}

std::map<std::string, std::optional<std::string>> Weston::clientEnvironment() const {
    return {{"WAYLAND_DISPLAY", socket_}, {"XDG_RUNTIME_DIR", runtimeDirectory_}};
}

void Weston::becomeClient() const {
    setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtimeDirectory_.c_str(), 1);
}

bool Weston::running() {
    return compositor_ && compositor_->running();
}

void Weston::kill() {
    compositor_->signal(SIGKILL);
    compositor_->waitForExit(std::chrono::seconds(5));
}

std::vector<ShownToplevel> Weston::toplevels() {
    const std::string graph =
        commandOutput("WAYLAND_DISPLAY=" + socket_ + " XDG_RUNTIME_DIR=" + runtimeDirectory_ +
                      " weston-debug scene-graph 2>/dev/null");
    static const std::regex view(
        R"(View \d+ \(role xdg_toplevel, PID (\d+), surface ID (\d+), top-level window '(.*)'(?: of (.*))?, 0x[0-9a-f]+\):\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
    std::vector<ShownToplevel> found;
    for (auto it = std::sregex_iterator(graph.begin(), graph.end(), view); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        // The scene graph speaks in logical pixels.
        const int left = std::stoi(m[5]) * scale_, top = std::stoi(m[6]) * scale_;
        found.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3], m[4],
                         Box{left, top, std::stoi(m[7]) * scale_ - left, std::stoi(m[8]) * scale_ - top}});
    }
    return found;
}

void Weston::waitForRepaint() {
    // Reports of earlier drawing go; the screen counts as drawn from here on, so that any
    // drawing from now on is reported (once: the report comes as it turns from drawn to changed).
    Display* display = repaints_->display();
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    XDamageSubtract(display, damage_, None, None);
    XSync(display, False);
    // The compositor draws its pointer, but not over a client that has not set one yet (the
    // program under test, busy): moving it on the bare desktop, where the desktop's own client
    // sets it, makes it draw the screen.
    std::pair<int, int> bare{width_ - 1, height_ - 1};
    const std::vector<ShownToplevel> shown = toplevels();
    for (const auto& corner : {std::pair(width_ - 1, height_ - 1), std::pair(0, height_ - 1),
                               std::pair(width_ - 1, 0), std::pair(0, 0)}) {
        const bool covered = std::any_of(shown.begin(), shown.end(), [&](const ShownToplevel& t) {
            return corner.first >= t.box.left && corner.first < t.box.left + t.box.width &&
                   corner.second >= t.box.top && corner.second < t.box.top + t.box.height;
        });
        if (!covered) {
            bare = corner;
            break;
        }
    }
    pointerTo(bare.first == 0 ? 1 : bare.first - 1, bare.second);
    pointerTo(bare.first, bare.second);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent_ + XDamageNotify) return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("weston did not draw its screen again within 5 s");
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

Screenshot Weston::screen() {
    // The compositor draws its pointer into the picture: out of the way, at the far corner.
    if (pointer_ != std::pair(width_ - 1, height_ - 1)) {
        pointerTo(width_ - 1, height_ - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return session_->capture(session_->root());
}

void Weston::tellWhereThePointerIs() {
    if (buttonHeld_) return;
    // A pointer grab taken and given back at once: the X server tells weston's window that the
    // pointer left it and came back, and where it is.
    Display* display = session_->display();
    XGrabPointer(display, session_->root(), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
}

void Weston::pointerTo(int x, int y) {
    tellWhereThePointerIs();
    session_->pointerTo(session_->root(), x, y);
    pointer_ = {x, y};
}

void Weston::click(int x, int y) {
    // A person's hand moves onto the window before it clicks: the compositor picks the window
    // under the pointer as it moves, not when a window appears under a pointer at rest.
    tellWhereThePointerIs();
    if (pointer_ == std::pair(x, y)) session_->pointerTo(session_->root(), x - 1, y - 1);
    session_->click(session_->root(), x, y);
    pointer_ = {x, y};
}

void Weston::leftButton(bool down) {
    buttonHeld_ = down;
    session_->leftButton(down);
}

void Weston::key(const std::string& chord) {
    session_->key(chord);
}

Weston& sharedWeston() {
    static std::unique_ptr<Weston> weston;
    if (!weston || !weston->running()) {
        weston.reset();
        weston = std::make_unique<Weston>(1024, 768);
    }
    return *weston;
}

}  // namespace e2e
