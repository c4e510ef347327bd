// Wayland start-up benchmark: from exec to the window fully drawn as the compositor shows it
// (weston on its X11 backend inside Xvfb: the last DAMAGE report on the X root of the first
// burst of the compositor's drawing), and the peak resident memory at that moment; for
// Corvalina and for the bare Wayland floor (BareFloorWindow.c), interleaved on one weston
// after a warm-up, with the bench's own share of every figure (FirstFrame.c).
//
// Usage: corvalina_wayland_startup_bench [runs] [program] [bare floor] [first frame]

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/DamageBurst.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/wayland/Weston.h"

namespace {

using bench::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

struct Run {
    double drawnMs = 0;
    double peakResidentMb = 0;
};

class Bench {
public:
    explicit Bench(e2e::Weston& weston)
        : weston_(weston), session_(weston.xDisplay()), drawing_(session_.display()) {
        // The pointer on the bare desktop, where no window appears: a window under it would
        // load its cursor inside the time measured, which a person's start rarely does.
        weston_.pointerTo(1023, 767);
    }

    Run measure(const std::string& path) {
        drawing_.drain();
        e2e::LaunchOptions options{weston_.clientEnvironment(), {}, true, {}};
        options.environment["DISPLAY"] = std::nullopt;
        const auto started = Clock::now();
        e2e::ChildProcess program(path, {}, options);
        const auto lastDamage = drawing_.last(started);
        const auto shown = weston_.toplevels();
        const bool ours = std::any_of(shown.begin(), shown.end(),
                                      [&](const e2e::ShownToplevel& t) { return t.pid == program.pid(); });
        if (!lastDamage || !ours)
            throw std::runtime_error(path + " showed no window within " +
                                     std::to_string(bench::DamageBurst::kStartLimit.count()) + " s");
        Run run;
        run.drawnMs = Milliseconds(*lastDamage - started).count();
        run.peakResidentMb = bench::peakResidentMb(program.pid());
        program.signal(SIGTERM);
        if (!program.waitForExit(std::chrono::seconds(10))) throw std::runtime_error(path + " did not end");
        // The compositor takes the window down at its next frame; that drawing is no one's start.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return run;
    }

private:
    e2e::Weston& weston_;
    e2e::XSession session_;
    bench::DamageBurst drawing_;
};

std::vector<double> drawn(const std::vector<Run>& runs) {
    std::vector<double> values;
    for (const Run& r : runs) values.push_back(r.drawnMs);
    return values;
}

std::vector<double> resident(const std::vector<Run>& runs) {
    std::vector<double> values;
    for (const Run& r : runs) values.push_back(r.peakResidentMb);
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::stoi(argv[1])) : 15;
    const std::string program = argc > 2 ? argv[2] : CORVALINA_EXECUTABLE;
    const std::string bareFloor = argc > 3 ? argv[3] : BARE_FLOOR_EXECUTABLE;
    const std::string firstFrame = argc > 4 ? argv[4] : FIRST_FRAME_EXECUTABLE;
    try {
        e2e::Weston weston(1024, 768);
        Bench bench(weston);
        bench.measure(program);  // warm-up: page cache, fontconfig's cache files
        bench.measure(bareFloor);
        bench.measure(firstFrame);
        std::vector<Run> programRuns, bareRuns, benchRuns;
        for (int i = 0; i < runs; ++i) {
            programRuns.push_back(bench.measure(program));
            bareRuns.push_back(bench.measure(bareFloor));
            benchRuns.push_back(bench.measure(firstFrame));
            std::printf(
                "run %2d  program %6.1f ms %5.2f MB   bare %6.1f ms %5.2f MB   bench alone %6.1f ms\n", i + 1,
                programRuns.back().drawnMs, programRuns.back().peakResidentMb, bareRuns.back().drawnMs,
                bareRuns.back().peakResidentMb, benchRuns.back().drawnMs);
        }
        const double p = bench::median(drawn(programRuns)), b = bench::median(drawn(bareRuns)),
                     h = bench::median(drawn(benchRuns));
        const double pMb = bench::median(resident(programRuns)), bMb = bench::median(resident(bareRuns));
        std::printf("\nmedians of %d runs on weston   fully drawn   peak RSS\n", runs);
        std::printf("  Corvalina                   %7.1f ms  %6.2f MB\n", p, pMb);
        std::printf("  bare floor                  %7.1f ms  %6.2f MB\n", b, bMb);
        std::printf("  bench alone                 %7.1f ms  (a client showing one undrawn buffer)\n", h);
        std::printf("  Corvalina / bare            %7.2f     %6.2f\n", p / b, pMb / bMb);
        std::printf("  less the bench alone: Corvalina / bare %.2f\n", (p - h) / (b - h));
        std::printf("targets: fully drawn within 2.5x the bare floor (%s), peak RSS under 10 MB (%s)\n",
                    p <= 2.5 * b ? "met" : "MISSED", pMb < 10 ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvalina_wayland_startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
