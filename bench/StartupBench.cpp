// Start-up benchmark: from exec to the window fully drawn as another X client sees it (the
// last DAMAGE report of the first burst on the root window), the peak resident memory at
// that moment, and the time from WM_DELETE_WINDOW to the process's exit; for Corvalina and
// for two floor programs (FloorWindow.cpp with fontconfig and FreeType; BareFloorWindow.c, C
// and Xlib alone, with the X server's core font), interleaved on one Xvfb, after a warm-up;
// the bench's own share of every figure (ExposeAndExit.c); and how much later
// Corvalina is fully drawn when a window manager runs that never answers the question
// about its frame (SilentWindowManager.h).
//
// Usage: corvalina_startup_bench [runs] [program] [floor] [bare floor] [expose and exit]

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/DamageBurst.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/SilentWindowManager.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace {

using bench::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

struct Run {
    double drawnMs = 0;
    double peakResidentMb = 0;
    double exitMs = 0;
};

class Bench {
public:
    explicit Bench(const std::string& display)
        : display_(display), session_(display), drawing_(session_.display()) {
        XSelectInput(session_.display(), session_.root(), SubstructureNotifyMask);
        XSync(session_.display(), False);
    }

    // A client that `exitsByItself` is not asked to close and is not looked at once gone.
    Run measure(const std::string& path, bool exitsByItself = false) {
        drawing_.drain();
        const auto started = Clock::now();
        e2e::ChildProcess program(path, {}, e2e::LaunchOptions{{{"DISPLAY", display_}}, {}, true, {}});
        ::Window window = None;
        const auto lastDamage = drawing_.last(started, [&](const XEvent& event) {
            if (event.type == MapNotify && (exitsByItself || ownedBy(event.xmap.window, program.pid())))
                window = event.xmap.window;
        });
        if (!lastDamage || window == None)
            throw std::runtime_error(path + " drew nothing within " +
                                     std::to_string(bench::DamageBurst::kStartLimit.count()) + " s");
        Run run;
        run.drawnMs = Milliseconds(*lastDamage - started).count();
        if (exitsByItself) {
            if (!program.waitForExit(std::chrono::seconds(10)))
                throw std::runtime_error(path + " did not exit by itself");
            return run;
        }
        run.peakResidentMb = bench::peakResidentMb(program.pid());
        const auto closing = Clock::now();
        session_.requestClose(window);
        if (!program.waitForExit(std::chrono::seconds(10)))
            throw std::runtime_error(path + " did not exit after close");
        run.exitMs = Milliseconds(Clock::now() - closing).count();
        return run;
    }

private:
    bool ownedBy(::Window window, pid_t pid) {
        const auto owner = session_.numbers(window, "_NET_WM_PID");
        return owner.size() == 1 && static_cast<pid_t>(owner[0]) == pid;
    }

    std::string display_;
    e2e::XSession session_;
    bench::DamageBurst drawing_;
};

struct Summary {
    double drawnMs, peakResidentMb, exitMs;
};

Summary summarise(const std::vector<Run>& runs) {
    std::vector<double> drawn, rss, exit;
    for (const Run& r : runs) {
        drawn.push_back(r.drawnMs);
        rss.push_back(r.peakResidentMb);
        exit.push_back(r.exitMs);
    }
    return {bench::median(drawn), bench::median(rss), bench::median(exit)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::stoi(argv[1])) : 15;
    const std::string program = argc > 2 ? argv[2] : CORVALINA_EXECUTABLE;
    const std::string floor = argc > 3 ? argv[3] : FLOOR_EXECUTABLE;
    const std::string bareFloor = argc > 4 ? argv[4] : BARE_FLOOR_EXECUTABLE;
    const std::string exposeAndExit = argc > 5 ? argv[5] : EXPOSE_AND_EXIT_EXECUTABLE;
    try {
        e2e::Xvfb server(1024, 768);
        Bench bench(server.display());
        bench.measure(program);  // warm-up: page cache, fontconfig's cache files
        bench.measure(floor);
        bench.measure(bareFloor);
        bench.measure(exposeAndExit, true);
        std::vector<Run> programRuns, floorRuns, bareRuns, harnessRuns, silentRuns;
        for (int i = 0; i < runs; ++i) {
            programRuns.push_back(bench.measure(program));
            floorRuns.push_back(bench.measure(floor));
            bareRuns.push_back(bench.measure(bareFloor));
            harnessRuns.push_back(bench.measure(exposeAndExit, true));
            {
                e2e::SilentWindowManager silent(server.display());
                silentRuns.push_back(bench.measure(program));
            }
            std::printf(
                "run %2d  program %6.1f ms %5.1f MB %5.2f ms   floor %6.1f ms %5.1f MB %5.2f ms   "
                "bare %6.1f ms %5.1f MB   bench alone %5.1f ms   silent WM %6.1f ms\n",
                i + 1, programRuns.back().drawnMs, programRuns.back().peakResidentMb,
                programRuns.back().exitMs, floorRuns.back().drawnMs, floorRuns.back().peakResidentMb,
                floorRuns.back().exitMs, bareRuns.back().drawnMs, bareRuns.back().peakResidentMb,
                harnessRuns.back().drawnMs, silentRuns.back().drawnMs);
        }
        const Summary p = summarise(programRuns), f = summarise(floorRuns), b = summarise(bareRuns),
                      h = summarise(harnessRuns), s = summarise(silentRuns);
        std::printf("\nmedians of %d runs      fully drawn   peak RSS   exit after WM_DELETE_WINDOW\n", runs);
        std::printf("  Corvalina             %7.1f ms  %6.2f MB   %6.2f ms\n", p.drawnMs, p.peakResidentMb,
                    p.exitMs);
        std::printf("  floor                 %7.1f ms  %6.2f MB   %6.2f ms\n", f.drawnMs, f.peakResidentMb,
                    f.exitMs);
        std::printf("  bare floor            %7.1f ms  %6.2f MB   %6.2f ms\n", b.drawnMs, b.peakResidentMb,
                    b.exitMs);
        std::printf("  bench alone           %7.1f ms  (a client that exits at its first Expose)\n",
                    h.drawnMs);
        std::printf("  Corvalina / floor     %7.2f     %6.2f     %6.2f\n", p.drawnMs / f.drawnMs,
                    p.peakResidentMb / f.peakResidentMb, p.exitMs / f.exitMs);
        std::printf("  Corvalina / bare      %7.2f     %6.2f     %6.2f\n", p.drawnMs / b.drawnMs,
                    p.peakResidentMb / b.peakResidentMb, p.exitMs / b.exitMs);
        std::printf("  less the bench alone: Corvalina / bare %.2f\n",
                    (p.drawnMs - h.drawnMs) / (b.drawnMs - h.drawnMs));
        std::printf("  Corvalina, silent WM  %7.1f ms  (%+.1f ms)\n", s.drawnMs, s.drawnMs - p.drawnMs);
        std::printf(
            "targets: fully drawn within 1.5x the floor (%s) and within 2.5x the bare floor (%s), peak RSS "
            "under 8 MB (%s), exit within 5 ms (%s), a silent WM costs at most 6 ms (%s)\n",
            p.drawnMs <= 1.5 * f.drawnMs ? "met" : "MISSED", p.drawnMs <= 2.5 * b.drawnMs ? "met" : "MISSED",
            p.peakResidentMb < 8 ? "met" : "MISSED", p.exitMs <= 5 ? "met" : "MISSED",
            s.drawnMs - p.drawnMs <= 6 ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvalina_startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
