// Peak memory in a huge window: Corvalina starts on Xvfb without a window manager, and once
// the title page is drawn its window is resized to side × side (16000 by default, what a
// maximize across a wall of monitors asks for), or to width × height when the size is given
// as WIDTHxHEIGHT (a wide and short window, 16000x200, shows a scroll bar at its far edge).
// Space on "Inizia" (which has the focus) after the resize shows the next page only once the
// program has taken the resize, so when that page has settled the program's peak resident
// set (VmHWM) covers the huge window. Median of several runs.
//
// Usage: corvalina_huge_window_bench [runs] [side | WIDTHxHEIGHT] [program]

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/Settled.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace {

// The window opens at (240, 196) on a 1024 × 768 screen: this much of it is on screen.
constexpr e2e::Box kOnScreen{0, 0, 784, 572};

// What lies on the screen of the window, within its client area.
e2e::Box onScreen(e2e::XSession& session, ::Window window) {
    const e2e::Box client = session.clientBox(window);
    return {0, 0, std::min(kOnScreen.width, client.width), std::min(kOnScreen.height, client.height)};
}

double oneRun(const std::string& program, bench::WindowSize size) {
    e2e::Xvfb server(1024, 768);
    e2e::XSession session(server.display());
    e2e::LaunchOptions launch;
    launch.environment["DISPLAY"] = server.display();
    e2e::ChildProcess corvalina(program, {}, launch);
    const auto window = session.waitForWindow(
        corvalina.pid(), [](::Window) { return true; }, std::chrono::seconds(20));
    if (!window) throw std::runtime_error("the window did not show");
    const auto capture = [&] { return session.capture(*window, onScreen(session, *window)); };
    const e2e::Screenshot title = bench::settledOtherThan(capture, {});
    XResizeWindow(session.display(), *window, static_cast<unsigned>(size.width),
                  static_cast<unsigned>(size.height));
    XSync(session.display(), False);
    if (!e2e::waitUntil(
            [&] {
                const e2e::Box client = session.clientBox(*window);
                return client.width == size.width && client.height == size.height;
            },
            std::chrono::seconds(10)))
        throw std::runtime_error("the window was not resized");
    const e2e::Screenshot resized = bench::settledOtherThan(capture, title);
    // A key rather than a click: "Inizia" may lie beyond a short or narrow window.
    session.key("space");
    bench::settledOtherThan(capture, resized);
    return bench::peakResidentMb(corvalina.pid());
}

}  // namespace

int main(int argc, char** argv) {
    return bench::hugeWindowBenchMain(argc, argv, "corvalina_huge_window_bench", "", CORVALINA_EXECUTABLE,
                                      oneRun);
}
