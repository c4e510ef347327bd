// Corvalina in a web page. The entry opens the page's window system and performs the four
// start-up steps, then returns: the page's host steps the program from then on
// (corvalina_step), after each input and when the wake-up it was told has come, since a
// browser's main thread must never wait. The end of the trick, the close button and the
// error box's closing end the program: its windows go, and the host offers a new start.

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/web/WebFaces.h"
#include "toolkit/core/application/TApplication.h"
#include "toolkit/graphics/freetype/EmbeddedFaces.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/platform/browser/BrowserPlatform.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

namespace {

constexpr const char* kApplicationId = "corvalina";

EM_JS(void, tellPageEnded, (int exitCode), {
    if (Module.corvalinaEnded) Module.corvalinaEnded(exitCode);
})

// The program while it runs; the owner of everything it made.
struct Program {
    std::shared_ptr<tk::gfx::FontEngine> fonts;
    std::unique_ptr<tk::platform::browser::BrowserPlatform> platform;
    std::unique_ptr<tk::TApplication> application;
    bool failed = false;
};

std::unique_ptr<Program> running;

void end(int exitCode) {
    running.reset();  // the application first, then its windows' platform
    tellPageEnded(exitCode);
}

void fail(const std::exception& error) {
    // The window system itself failed: no box can show it.
    std::fprintf(stderr, "Corvalina: %s\n", error.what());
    end(1);
}

}  // namespace

extern "C" {

// One step of the program: what is queued delivered, what changed painted. Returns the
// milliseconds until the program needs a step of its own, -1 when only input can change
// anything, -2 once the program has ended.
EMSCRIPTEN_KEEPALIVE double corvalina_step() {
    if (!running) return -2;
    try {
        tk::TApplication& application = *running->application;
        const auto now = application.platform().clock().now();
        const auto wake = application.pump(now);
        if (application.Terminated()) {
            end(running->failed ? 1 : 0);
            return -2;
        }
        if (!wake) return -1;
        return std::chrono::duration<double, std::milli>(*wake - now).count();
    } catch (const std::exception& error) {
        fail(error);
        return -2;
    }
}

}  // extern "C"

int main() {
    try {
        running = std::make_unique<Program>();
        running->fonts = std::make_shared<tk::gfx::FreeTypeEngine>(
            std::make_unique<tk::gfx::EmbeddedFaces>(corvalina::web::programFaces()));
        running->platform = std::make_unique<tk::platform::browser::BrowserPlatform>(running->fonts);
        running->application =
            std::make_unique<tk::TApplication>(*running->platform, running->fonts, Unit1::programResources());
        tk::TApplication& Application = *running->application;
        Application.setApplicationId(kApplicationId);
        try {
            Application.Initialize();
            Application.CreateForm(Unit1::Form1);
            Application.Start();
        } catch (const std::exception& error) {
            // As on the desktop: the error in its box, and once that has closed the end, failed.
            Application.ShowException(error, [] {
                running->failed = true;
                running->application->Terminate();
            });
        }
    } catch (const std::exception& error) {
        fail(error);
    }
    return 0;
}
