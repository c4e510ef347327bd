// Peak memory in a huge window on Wayland: Corvalina on weston's kiosk shell (on its X11
// backend inside Xvfb), which makes every window as large as its output, and the output
// side × side (16000 by default) or WIDTHxHEIGHT: the program must take that size from its
// first configure. Once the title page is drawn, Space on "Inizia" (which has the focus)
// draws the next page, so the program's peak resident set (VmHWM) covers drawing at that
// size twice. Median of several runs. Only the screen's top-left corner is looked at: the
// X server holds the whole output, but reading it would cost more than the run.
//
// Usage: corvalina_huge_wayland_window_bench [runs] [side | WIDTHxHEIGHT] [program]

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/Settled.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/wayland/Weston.h"

namespace {

double oneRun(const std::string& program, bench::WindowSize size) {
    const auto weston = e2e::Weston::kiosk(size.width, size.height);
    e2e::LaunchOptions launch;
    launch.environment = weston->clientEnvironment();
    launch.environment["DISPLAY"] = std::nullopt;
    e2e::ChildProcess corvalina(program, {}, launch);
    if (!e2e::waitUntil(
            [&] {
                for (const e2e::ShownToplevel& shown : weston->toplevels())
                    if (shown.pid == corvalina.pid() && shown.box.width == size.width &&
                        shown.box.height == size.height)
                        return true;
                return false;
            },
            std::chrono::seconds(30)))
        throw std::runtime_error("the window did not show at " + std::to_string(size.width) + " x " +
                                 std::to_string(size.height));
    const e2e::Box corner{0, 0, std::min(size.width, 784), std::min(size.height, 572)};
    const auto capture = [&] { return weston->session().capture(weston->session().root(), corner); };
    const e2e::Screenshot title = bench::settledOtherThan(capture, {});
    weston->key("space");
    bench::settledOtherThan(capture, title);
    return bench::peakResidentMb(corvalina.pid());
}

}  // namespace

int main(int argc, char** argv) {
    return bench::hugeWindowBenchMain(argc, argv, "corvalina_huge_wayland_window_bench", " on weston",
                                      CORVALINA_EXECUTABLE, oneRun);
}
