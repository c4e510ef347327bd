/*
 * Drives a real platform object from outside and turns what it reports into text that a test can
 * search. A test acts through session_, the server passes the result to platform_, and the
 * platform hands events to the RecordedEvents given when the window was created. The tests reach
 * waitForEvents through pumpUntil, so a test has to pump before it looks at a log. show() and
 * paste() wrap that cycle for the two common tasks, and TearDown takes the windows down before the
 * platform that made them.
 */
#pragma once

// The X11 platform on a private Xvfb, with the test in the core's place: it records what
// the platform reports and pumps waitForEvents while a second connection acts on the server.

// GoogleTest and the platform interface must be seen before Xlib's macros (None, Bool) are
// defined.
// clang-format off
#include <gtest/gtest.h>
#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/x11/X11Platform.h"
// clang-format on

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace e2e {

// What the platform reports, as readable lines; key presses kept whole.
struct RecordedEvents : tk::platform::EventSink {
    std::vector<std::string> log;
    // Key presses go here and not into log, so their order relative to logged events is not kept.
    std::vector<tk::platform::KeyEvent> keys;
    // One entry for each answer to a paste. An empty optional still counts as an answer, which is
    // how paste() can tell it from silence.
    std::vector<std::optional<std::string>> pastes;

    // Gives the position as "x,y", so a press at 30, 40 is logged as "down 30,40".
    static std::string describe(const tk::platform::MouseEvent& e) {
        return std::to_string(e.position.x) + "," + std::to_string(e.position.y);
    }
    void push(tk::platform::Event event) override {
        namespace p = tk::platform;
        // The branches are chosen at compile time for each event type. There is no final else, so
        // a type not named here compiles and is dropped without a trace.
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, p::MousePressed>) {
                    log.push_back("down " + describe(e));
                } else if constexpr (std::is_same_v<E, p::MouseReleased>) {
                    log.push_back("up " + describe(e));
                } else if constexpr (std::is_same_v<E, p::MouseMoved>) {
                    log.push_back("move " + describe(e));
                } else if constexpr (std::is_same_v<E, p::KeyPressed>) {
                    keys.push_back(e);
                } else if constexpr (std::is_same_v<E, p::ClientResized>) {
                    log.push_back("resized " + std::to_string(e.size.width) + "x" +
                                  std::to_string(e.size.height));
                } else if constexpr (std::is_same_v<E, p::Activated>) {
                    log.push_back("activated");
                } else if constexpr (std::is_same_v<E, p::Deactivated>) {
                    log.push_back("deactivated");
                } else if constexpr (std::is_same_v<E, p::CloseRequested>) {
                    log.push_back("close");
                } else if constexpr (std::is_same_v<E, p::FrameChanged>) {
                    log.push_back("frame");
                } else if constexpr (std::is_same_v<E, p::ClipboardTextArrived>) {
                    log.push_back("pasted");
                    pastes.push_back(e.utf8);
                } else if constexpr (std::is_same_v<E, p::AppearanceChanged>) {
                    log.push_back("appearance");
                }
            },
            event.data);
    }

    // Matches a whole entry, and old entries count too: clear log first when waiting for something
    // that may have happened before.
    bool saw(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// The caption, title and executable name all differ, so a test can tell which of them ended up in
// which window property.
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
    // session_ connects to the display server_ provides, so server_ must stay declared before it.
    explicit PlatformOnXvfb(int depth = 24) : server_(1024, 768, {}, depth), session_(server_.display()) {}

    // A derived fixture that overrides SetUp must call this one first, as platform_ is null until
    // then.
    void SetUp() override { platform_ = tk::platform::openX11Platform(server_.display()); }
    void TearDown() override {
        pasteWindow_.reset();
        windows_.clear();
        platform_.reset();
    }

    // Pumps the platform's events until `done` holds or `limit` passes.
    template <typename Predicate>
    bool pumpUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // A steady clock, so a change of the system time cannot stretch or cut the wait.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the deadline, so one that already holds succeeds even
        // with a limit of zero.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // Waits in short slices because `done` often asks the server through session_, and
            // such a change need not bring the platform an event.
            platform_->waitForEvents(std::chrono::milliseconds(10));
        }
        return true;
    }
    void pumpFor(std::chrono::milliseconds time) {
        // The condition never holds, so this runs for the full time. It suits checks that
        // something does not happen.
        pumpUntil([] { return false; }, time);
    }

    // A window showing `canvas`, mapped and viewable, and its X id.
    std::pair<tk::platform::Window*, ::Window> show(const tk::platform::WindowOptions& options,
                                                    RecordedEvents& events, const tk::gfx::Canvas* canvas) {
        windows_.push_back(platform_->createWindow(options, events));
        tk::platform::Window* window = windows_.back().get();
        // Presented before the window is shown, so the picture is there for the first map.
        if (canvas) window->present(*canvas, {0, 0, canvas->width(), canvas->height()});
        // Taken just before show(), so that the window it maps can be told from those this process
        // already has on screen.
        const auto before = session_.windowsOf(getpid());
        window->show();
        ::Window id = None;
        pumpUntil([&] {
            for (const ::Window w : session_.windowsOf(getpid()))
                if (std::find(before.begin(), before.end(), w) == before.end()) id = w;
            return id != None;
        });
        // If no new window turns up in time the id is None, so callers check it before using it.
        return {window, id};
    }

    // Pastes as the program does, through a window of its own, and waits for the answer,
    // which must come within `limit`.
    std::optional<std::string> paste(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        if (!pasteWindow_)
            pasteWindow_ = platform_->createWindow(mainWindowOptions({0, 0, 50, 50}), pasteEvents_);
        // Counted before the request, so an answer to an earlier paste is not taken for this one.
        const std::size_t before = pasteEvents_.pastes.size();
        pasteWindow_->requestClipboardText();
        if (!pumpUntil([&] { return pasteEvents_.pastes.size() > before; }, limit)) {
            ADD_FAILURE() << "the paste was never answered";
            return "(no answer)";
        }
        return pasteEvents_.pastes.back();
    }

    Xvfb server_;
    XSession session_;
    std::unique_ptr<tk::platform::Platform> platform_;
    std::vector<std::unique_ptr<tk::platform::Window>> windows_;
    RecordedEvents pasteEvents_;
    std::unique_ptr<tk::platform::Window> pasteWindow_;
};

}  // namespace e2e
