// How the information box is best made modal on a host that must never block: plays the
// whole trick (the box opened and closed by Enter, then "Inizia" and "Avanza --->" to the
// end) many times on the in-memory window system, with the program's own faces, and prints
// the time per trick. Built twice from this one source (bench/web/CMakeLists.txt):
//   steps:     the host steps the loop with pump(); the box's end comes back as a continuation
//   asyncify:  the blocking loops of the desktop, Run() and the box's own, with each wait
//              for the window system yielding to the browser through Asyncify
// Run both in Node and compare them with their .wasm sizes (bench/web/modal-loop.sh).

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/web/WebFaces.h"
#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

#if BENCH_ASYNCIFY
#include <emscripten/emscripten.h>
#endif

namespace {

using tk::platform::Key;
using tk::platform::headless::HeadlessPlatform;

// The in-memory window system; under Asyncify each wait hands control back to the browser's
// event loop first, as a page's blocking wait must.
class BenchPlatform final : public HeadlessPlatform {
public:
    void waitForEvents(std::optional<std::chrono::milliseconds> timeout) override {
#if BENCH_ASYNCIFY
        emscripten_sleep(0);
#endif
        HeadlessPlatform::waitForEvents(timeout);
    }
};

tk::gfx::Point centreOf(const tk::TControl& control) {
    const tk::gfx::Rect box = control.BoundsRect();
    return {box.left + box.width / 2, box.top + box.height / 2};
}

void playOnce(const std::shared_ptr<tk::gfx::FontEngine>& fonts) {
    BenchPlatform platform;
    tk::TApplication Application(platform, fonts, Unit1::programResources());
    Application.Initialize();
    Application.CreateForm(Unit1::Form1);
    auto* main = platform.windows().front();
    // Queued before the loop runs; the window system hands over one item per wait.
    platform.call([&] {
        platform.click(main, centreOf(*Unit1::Form1->Button3));
        platform.pressKey(Key::Enter);
        platform.click(main, centreOf(*Unit1::Form1->Button2));
        for (int step = 0; step < 3; ++step) platform.click(main, centreOf(*Unit1::Form1->Button1));
    });
#if BENCH_ASYNCIFY
    Application.Run();
#else
    Application.Start();
    while (!Application.Terminated()) {
        if (platform.pendingEvents() == 0) std::abort();  // the script ran out: the trick did not end
        platform.waitForEvents(std::chrono::milliseconds(0));
        Application.pump(platform.clock().now());
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const int tricks = argc > 1 ? std::atoi(argv[1]) : 200;
    auto fonts = std::make_shared<tk::gfx::FreeTypeEngine>(
        std::make_unique<tk::gfx::EmbeddedFaces>(corvalina::web::programFaces()));
    playOnce(fonts);  // the faces loaded and the glyphs cached, as in a page already open
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < tricks; ++i) playOnce(fonts);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d tricks, %.3f ms per trick\n", BENCH_ASYNCIFY ? "asyncify" : "steps", tricks,
                ms / tricks);
    return 0;
}
