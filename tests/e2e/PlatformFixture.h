#pragma once

// The X11 platform on a private Xvfb, with the test in the core's place: it records what
// the platform reports and pumps waitForEvents while a second connection acts on the server.

// The platform interface must be seen before Xlib's macros (None, Bool) are defined.
// clang-format off
#include "toolkit/platform/x11/X11Platform.h"
#include "toolkit/graphics/Canvas.h"
// clang-format on

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace e2e {

struct RecordedEvents : tk::platform::WindowEvents {
    std::vector<std::string> log;

    static std::string describe(const tk::platform::MouseEvent& e) {
        return std::to_string(e.position.x) + "," + std::to_string(e.position.y);
    }
    void mouseDown(const tk::platform::MouseEvent& e) override {
        log.push_back("down " + describe(e) + (e.clickCount == 2 ? " double" : ""));
    }
    void mouseUp(const tk::platform::MouseEvent& e) override { log.push_back("up " + describe(e)); }
    void mouseMove(const tk::platform::MouseEvent& e) override { log.push_back("move " + describe(e)); }
    void keyDown(const tk::platform::KeyEvent& e) override { keys.push_back(e); }
    void keyUp(const tk::platform::KeyEvent&) override {}
    void clientResized(tk::gfx::Size s) override {
        log.push_back("resized " + std::to_string(s.width) + "x" + std::to_string(s.height));
    }
    void activated() override { log.push_back("activated"); }
    void deactivated() override { log.push_back("deactivated"); }
    void closeRequested() override { log.push_back("close"); }

    std::vector<tk::platform::KeyEvent> keys;
    bool saw(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

inline tk::platform::WindowOptions mainWindowOptions(tk::gfx::Rect outer) {
    tk::platform::WindowOptions options;
    options.caption = "Prova di finestra";
    options.applicationTitle = "Prova";
    options.executableName = "prova";
    options.outerBounds = outer;
    return options;
}

class PlatformOnXvfb : public ::testing::Test {
protected:
    explicit PlatformOnXvfb(int depth = 24) : server_(1024, 768, {}, depth), session_(server_.display()) {}

    void SetUp() override { platform_ = tk::platform::openX11Platform(server_.display()); }
    void TearDown() override {
        windows_.clear();
        platform_.reset();
    }

    // Pumps the platform's events until `done` holds or `limit` passes.
    template <typename Predicate>
    bool pumpUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            platform_->waitForEvents(std::chrono::milliseconds(10));
        }
        return true;
    }
    void pumpFor(std::chrono::milliseconds time) {
        pumpUntil([] { return false; }, time);
    }

    // A window showing `canvas`, mapped and viewable, and its X id.
    std::pair<tk::platform::Window*, ::Window> show(const tk::platform::WindowOptions& options,
                                                    RecordedEvents& events, const tk::gfx::Canvas* canvas) {
        windows_.push_back(platform_->createWindow(options, events));
        tk::platform::Window* window = windows_.back().get();
        if (canvas) window->present(*canvas, {0, 0, canvas->width(), canvas->height()});
        const auto before = session_.windowsOf(getpid());
        window->show();
        ::Window id = None;
        pumpUntil([&] {
            for (const ::Window w : session_.windowsOf(getpid()))
                if (std::find(before.begin(), before.end(), w) == before.end()) id = w;
            return id != None;
        });
        return {window, id};
    }

    Xvfb server_;
    XSession session_;
    std::unique_ptr<tk::platform::Platform> platform_;
    std::vector<std::unique_ptr<tk::platform::Window>> windows_;
};

}  // namespace e2e
