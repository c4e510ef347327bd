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
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/wayland/Weston.h"

namespace {

constexpr double kTargetMb = 16;

// Waits until two pictures of the screen's corner 200 ms apart are the same and differ from
// `before`.
e2e::Screenshot settledOtherThan(e2e::Weston& weston, e2e::Box corner, const e2e::Screenshot& before) {
    e2e::XSession& session = weston.session();
    e2e::Screenshot last = session.capture(session.root(), corner);
    const bool settled = e2e::waitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            e2e::Screenshot now = session.capture(session.root(), corner);
            const bool same =
                now == last && now != before && now.coloursIn({0, 0, corner.width, corner.height}) > 2;
            last = std::move(now);
            return same;
        },
        std::chrono::seconds(60));
    if (!settled) throw std::runtime_error("the window did not settle within 60 s");
    return last;
}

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
    const e2e::Screenshot title = settledOtherThan(*weston, corner, {});
    weston->key("space");
    settledOtherThan(*weston, corner, title);
    return bench::peakResidentMb(corvalina.pid());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int runs = argc > 1 ? std::stoi(argv[1]) : 5;
        const bench::WindowSize size = bench::parseWindowSize(argc > 2 ? argv[2] : "16000");
        const std::string program = argc > 3 ? argv[3] : CORVALINA_EXECUTABLE;
        std::vector<double> peaks;
        for (int i = 0; i < runs; ++i) {
            peaks.push_back(oneRun(program, size));
            std::printf("run %d: peak RSS %.2f MB\n", i + 1, peaks.back());
        }
        const double median = bench::median(peaks);
        std::printf("\nmedian of %d runs at %d x %d on weston: peak RSS %.2f MB; target under %.0f MB (%s)\n",
                    runs, size.width, size.height, median, kTargetMb, median < kTargetMb ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvalina_huge_wayland_window_bench: %s\n", error.what());
        return 1;
    }
}
