// Walks Corvalina through its title page and the three pages of the trick on a private
// Xvfb, as a viewer would with the mouse, and saves a PNG screenshot of each page. For
// showing the trick where there is no display (tools/show-trick-on-xvfb.sh).
//
// Usage: corvalina_show_trick <Corvalina executable> <folder for the PNGs>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace {

using namespace e2e;

constexpr Box inizia{231, 304, 75, 25};
constexpr Box avanza{456, 304, 75, 25};

// The next picture the window settles on that differs from `previous`.
Screenshot nextPicture(XSession& session, ::Window window, const Screenshot& previous) {
    Screenshot last = session.capture(window);
    const bool settled = waitUntil(
        [&] {
            waitUntil([] { return false; }, std::chrono::milliseconds(100));
            Screenshot now = session.capture(window);
            const bool done =
                now == last && now != previous && now.coloursIn({0, 0, now.width, now.height}) > 1;
            last = std::move(now);
            return done;
        },
        std::chrono::seconds(20));
    if (!settled) throw std::runtime_error("the window did not change to the next page within 20 s");
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvalina_show_trick <Corvalina executable> <folder for the PNGs>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        Xvfb server(1024, 768);
        XSession session(server.display());
        LaunchOptions launch;
        launch.environment["DISPLAY"] = server.display();
        ChildProcess program(argv[1], {}, launch);
        const auto window = session.waitForWindow(
            program.pid(), [](::Window) { return true; }, std::chrono::seconds(20));
        if (!window) throw std::runtime_error(std::string(argv[1]) + " showed no window within 20 s");

        Screenshot picture = nextPicture(session, *window, {});
        const char* pages[] = {"0-title-page", "1-page-one", "2-page-two", "3-page-three"};
        for (int page = 0; page < 4; ++page) {
            if (page > 0) {
                const Box& button = page == 1 ? inizia : avanza;
                session.click(*window, button.left + button.width / 2, button.top + button.height / 2);
                picture = nextPicture(session, *window, picture);
            }
            const std::string path = (folder / (std::string(pages[page]) + ".png")).string();
            writePng(path, picture);
            std::printf("%s\n", path.c_str());
        }
        session.click(*window, avanza.left + avanza.width / 2, avanza.top + avanza.height / 2);
        const auto code = program.waitForExit(std::chrono::seconds(10));
        if (code != 0) throw std::runtime_error("Corvalina did not end with code 0 after the last page");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvalina_show_trick: %s\n", e.what());
        return 1;
    }
    return 0;
}
