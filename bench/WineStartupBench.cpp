// Start-up benchmark of a Windows build under Wine: from exec of `wine Corvalina.exe` to its
// window fully drawn as another X client sees it, and the peak resident memory of the Windows
// process then; for Corvalina.exe and for a floor program (Win32FloorWindow.cpp), interleaved
// in one Wine session on one Xvfb, with the .exe files' sizes.
//
// The session is the Windows tests' own (tests/windows/wine-prefix.sh): Wine's virtual
// desktop of 1024×768, its wineserver kept running. A minimised copy of the floor stays open
// throughout, so Wine's desktop (which ends with the last program) is not started anew with
// every run: each start is then what a warm start on Windows is, into a running shell.
//
// Wine draws every window into the one X window of its desktop, so "fully drawn" cannot be
// told by which X window is painted. Instead every burst of DAMAGE on the root makes the bench
// capture the window's box (both programs place their 544×375 window in the middle of the
// desktop) until the box has settled; the run was fully drawn at the first capture that
// already showed the settled picture. Each run's own settled picture is the reference
// because Wine does not always make the new window the active one (its caption's colours
// differ); the client area alone, what the program paints, is timed as well.
//
// Usage: corvalina_wine_startup_bench <prefix-dir> <Corvalina.exe> <floor.exe> [runs]

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchFigures.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/Screenshot.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const std::string kScripts = WINE_SCRIPTS;  // tests/windows: the prefix, run and stop scripts
constexpr int kDesktopWidth = 1024, kDesktopHeight = 768;
// The window's outer box, centred on the desktop.
constexpr e2e::Box kWindowBox{(kDesktopWidth - 544) / 2, (kDesktopHeight - 375) / 2, 544, 375};
// Inside it, below Wine's classic frame and caption: the client area, what the program paints.
constexpr e2e::Box kClientInBox{4, 23, 536, 348};
constexpr auto kStartLimit = std::chrono::seconds(20);
// Longer than any pause inside a start-up's drawing, so a box this long unchanged is final.
constexpr auto kSettled = std::chrono::seconds(1);

struct Run {
    double drawnMs = 0;        // the whole window, caption and frame included
    double clientDrawnMs = 0;  // its client area
    double peakResidentMb = 0;
};

// The command line of a process, its arguments joined by spaces.
std::string commandLine(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char& c : line)
        if (c == '\0') c = ' ';
    return line;
}

struct Summary {
    double drawnMs, clientDrawnMs, peakResidentMb;
};

Summary summarise(const std::vector<Run>& runs) {
    std::vector<double> drawn, client, rss;
    for (const Run& r : runs) {
        drawn.push_back(r.drawnMs);
        client.push_back(r.clientDrawnMs);
        rss.push_back(r.peakResidentMb);
    }
    return {bench::median(drawn), bench::median(client), bench::median(rss)};
}

class WineBench {
public:
    explicit WineBench(const std::string& prefix)
        : prefix_(prefix), server_(kDesktopWidth, kDesktopHeight), x_(server_.display()) {
        runScript("wine-prefix.sh",
                  {prefix_, std::to_string(kDesktopWidth) + "x" + std::to_string(kDesktopHeight)});
        Display* display = x_.display();
        int errorBase = 0;
        if (!XDamageQueryExtension(display, &damageEvent_, &errorBase))
            throw std::runtime_error("the X server has no DAMAGE extension");
        XDamageCreate(display, x_.root(), XDamageReportRawRectangles);
        XSync(display, False);
    }

    ~WineBench() {
        keeper_.reset();
        try {
            runScript("wine-stop.sh", {prefix_});
        } catch (const std::exception&) {
            // The server goes with the X server in any case.
        }
    }

    // Keeps Wine's desktop up between runs: `exe` minimised, for the whole session.
    void keepDesktop(const std::string& exe) {
        keeper_ = std::make_unique<e2e::ChildProcess>(
            kScripts + "/wine-run.sh",
            std::vector<std::string>{prefix_, "start", "/wait", "/min", "/unix", exe}, launchOptions(true));
        // Up when the box shows the desktop's plain background, not Xvfb's root weave.
        if (!e2e::waitUntil([&] { return plain(box()); }, kStartLimit))
            throw std::runtime_error("Wine's desktop did not show");
    }

    Run measure(const std::string& exe) {
        Display* display = x_.display();
        const e2e::Screenshot before = box();
        drain();
        const auto started = Clock::now();
        auto program = start(exe);
        std::vector<std::pair<Clock::time_point, e2e::Screenshot>> captures;
        for (;;) {
            const auto deadline = captures.empty() ? started + kStartLimit : captures.back().first + kSettled;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            if (!XPending(display) && (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0))
                break;
            if (Clock::now() - started > 2 * kStartLimit)
                throw std::runtime_error(exe + " did not settle within 40 s");
            bool damaged = false;
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                damaged = damaged || event.type == damageEvent_ + XDamageNotify;
            }
            if (damaged) {
                const auto now = Clock::now();
                captures.emplace_back(now, box());
            }
        }
        if (captures.empty()) throw std::runtime_error(exe + " drew nothing within 20 s");
        const e2e::Screenshot final = captures.back().second;
        if (final == before || plain(final)) throw std::runtime_error(exe + " did not draw its window");
        const auto firstShowing = [&](const auto& same) {
            const auto first = std::find_if(captures.begin(), captures.end(),
                                            [&](const auto& capture) { return same(capture.second); });
            return Milliseconds(first->first - started).count();
        };
        const e2e::Screenshot finalClient = final.crop(kClientInBox);
        Run run;
        run.drawnMs = firstShowing([&](const e2e::Screenshot& picture) { return picture == final; });
        run.clientDrawnMs = firstShowing(
            [&](const e2e::Screenshot& picture) { return picture.crop(kClientInBox) == finalClient; });
        run.peakResidentMb = bench::peakResidentMb(windowsProcess(program->pid(), exe));
        close(*program, exe);
        return run;
    }

private:
    e2e::LaunchOptions launchOptions(bool quiet) const {
        e2e::LaunchOptions options;
        options.environment["DISPLAY"] = server_.display();
        options.quiet = quiet;
        return options;
    }

    void runScript(const std::string& script, const std::vector<std::string>& args) {
        e2e::ChildProcess process(kScripts + "/" + script, args, launchOptions(true));
        if (process.waitForExit(std::chrono::seconds(120)) != 0) throw std::runtime_error(script + " failed");
    }

    std::unique_ptr<e2e::ChildProcess> start(const std::string& exe) {
        return std::make_unique<e2e::ChildProcess>(
            kScripts + "/wine-run.sh", std::vector<std::string>{prefix_, exe}, launchOptions(false));
    }

    // wine-run.sh execs `wine`, which execs its loader: the process started becomes the
    // Windows process itself, named by the .exe's path on its command line.
    static pid_t windowsProcess(pid_t pid, const std::string& exe) {
        const std::string name = std::filesystem::path(exe).filename().string();
        if (commandLine(pid).find(name) == std::string::npos)
            throw std::runtime_error("process " + std::to_string(pid) + " (" + commandLine(pid) +
                                     ") is not " + name);
        return pid;
    }

    // Alt+F4, as a person closes it (Wine takes input only from XTEST). It goes to the active
    // window, which the new one is not always at once, so it is repeated; a program that still
    // runs then is killed, which the next run does not feel.
    void close(e2e::ChildProcess& program, const std::string& exe) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            x_.key("alt+F4");
            if (program.waitForExit(std::chrono::seconds(3))) return;
        }
        std::fprintf(stderr, "%s did not exit on Alt+F4: killed\n", exe.c_str());
        program.signal(SIGKILL);
        if (!program.waitForExit(std::chrono::seconds(10))) throw std::runtime_error(exe + " did not end");
    }

    e2e::Screenshot box() { return x_.capture(x_.root(), kWindowBox); }

    static bool plain(const e2e::Screenshot& picture) {
        return picture.coloursIn({0, 0, picture.width, picture.height}) == 1;
    }

    void drain() {
        Display* display = x_.display();
        XSync(display, False);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }

    std::string prefix_;
    e2e::Xvfb server_;
    e2e::XSession x_;
    int damageEvent_ = 0;
    std::unique_ptr<e2e::ChildProcess> keeper_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: corvalina_wine_startup_bench <prefix-dir> <Corvalina.exe> <floor.exe> [runs]\n");
        return 2;
    }
    const std::string prefix = argv[1], program = argv[2], floor = argv[3];
    try {
        const int runs = argc > 4 ? std::max(1, std::stoi(argv[4])) : 15;
        WineBench bench(prefix);
        bench.keepDesktop(floor);
        bench.measure(program);  // warm-up: the page cache
        bench.measure(floor);
        std::vector<Run> programRuns, floorRuns;
        for (int i = 0; i < runs; ++i) {
            programRuns.push_back(bench.measure(program));
            floorRuns.push_back(bench.measure(floor));
            const Run &p = programRuns.back(), &f = floorRuns.back();
            std::printf(
                "run %2d  Corvalina.exe %7.1f ms (client %7.1f ms) %6.2f MB   floor %7.1f ms (client %7.1f "
                "ms) "
                "%6.2f MB\n",
                i + 1, p.drawnMs, p.clientDrawnMs, p.peakResidentMb, f.drawnMs, f.clientDrawnMs,
                f.peakResidentMb);
        }
        const Summary p = summarise(programRuns), f = summarise(floorRuns);
        const auto pSize = std::filesystem::file_size(program), fSize = std::filesystem::file_size(floor);
        std::printf(
            "\nmedians of %d runs under warm Wine   fully drawn   client area   peak RSS    .exe size\n",
            runs);
        std::printf("  Corvalina.exe                    %7.1f ms    %7.1f ms  %6.2f MB  %9ju bytes\n",
                    p.drawnMs, p.clientDrawnMs, p.peakResidentMb, static_cast<std::uintmax_t>(pSize));
        std::printf("  floor                            %7.1f ms    %7.1f ms  %6.2f MB  %9ju bytes\n",
                    f.drawnMs, f.clientDrawnMs, f.peakResidentMb, static_cast<std::uintmax_t>(fSize));
        std::printf("  Corvalina.exe / floor            %7.2f       %7.2f     %6.2f\n", p.drawnMs / f.drawnMs,
                    p.clientDrawnMs / f.clientDrawnMs, p.peakResidentMb / f.peakResidentMb);
        std::printf("target: fully drawn within 1.5x the floor (%s)\n",
                    p.drawnMs <= 1.5 * f.drawnMs ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvalina_wine_startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
