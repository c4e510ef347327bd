#pragma once

// The fixture of the tests that use Corvalina.exe under Wine as a person would: clicks and
// keys by XTEST into Wine's virtual desktop, pages recognised in screenshots, exit codes
// from `wine`.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "tests/e2e/CorvalinaFixture.h"
#include "tests/wine/WineSession.h"

namespace wine {

using e2e::Box;
using e2e::Page;
using e2e::Screenshot;
using namespace e2e::controls;

inline constexpr const char* kCaption = "Corvalina By Orvo Quarzello Zelandri";

class CorvalinaUnderWine : public ::testing::Test {
protected:
    void TearDown() override {
        if (program_ && program_->running()) {
            program_.reset();
            session().endPrograms();
        }
    }

    static WineSession& session() { return WineSession::get(); }
    e2e::XSession& x() { return session().x(); }

    void start(const std::string& exe = CORVALINA_WINDOWS_EXE) {
        program_ = session().start(exe);
        const auto main = waitForWindow([](const WineWindow& w) { return w.caption == kCaption; });
        ASSERT_TRUE(main) << "the main window did not show";
        main_ = *main;
    }

    std::optional<WineWindow> waitForWindow(const std::function<bool(const WineWindow&)>& accept) {
        std::optional<WineWindow> found;
        e2e::waitUntil(
            [&] {
                for (const WineWindow& w : session().windows())
                    if (w.visible && (w.className == "TkWindow" || w.className == "TkDialog") && accept(w))
                        found = w;
                return found.has_value();
            },
            std::chrono::seconds(20));
        return found;
    }

    // The information message once it shows: the program's window that the main one owns.
    std::optional<WineWindow> waitForMessage() {
        return waitForWindow([&](const WineWindow& w) { return w.owner == main_.handle; });
    }

    Screenshot clientArea() { return x().capture(x().root(), main_.client); }

    std::string screenshotPath(const std::string& label) const {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" + label;
        std::replace(name.begin(), name.end(), '/', '_');
        return std::string(E2E_SCREENSHOTS) + "/" + name + ".png";
    }

    static bool shows(const Screenshot& picture, const Page& page) {
        return std::all_of(page.drawn.begin(), page.drawn.end(),
                           [&](const Box& b) { return picture.coloursIn(b) > 1; }) &&
               std::all_of(page.plain.begin(), page.plain.end(),
                           [&](const Box& b) { return picture.coloursIn(b) == 1; });
    }

    ::testing::AssertionResult waitForPage(const Page& page) {
        if (e2e::waitUntil([&] { return shows(clientArea(), page); }, std::chrono::seconds(10))) {
            e2e::writePng(screenshotPath(page.name), clientArea());
            return ::testing::AssertionSuccess();
        }
        const std::string label = std::string("not-") + page.name;
        e2e::writePng(screenshotPath(label), x().capture(x().root()));
        return ::testing::AssertionFailure()
               << "the window does not show " << page.name << "; see " << screenshotPath(label);
    }

    // The client area once two looks a moment apart agree: the program has finished painting.
    Screenshot settledClientArea() {
        Screenshot last = clientArea();
        e2e::waitUntil(
            [&] {
                e2e::waitUntil([] { return false; }, std::chrono::milliseconds(200));
                Screenshot now = clientArea();
                const bool same = now == last && now.coloursIn({0, 0, now.width, now.height}) > 1;
                last = std::move(now);
                return same;
            },
            std::chrono::seconds(10));
        return last;
    }

    void click(const Box& control) {
        x().click(x().root(), main_.client.left + control.left + control.width / 2,
                  main_.client.top + control.top + control.height / 2);
    }

    ::testing::AssertionResult advance(int advances) {
        for (int i = 1; i <= advances; ++i) {
            click(i == 1 ? button2 : button1);
            if (auto reached = waitForPage(e2e::pageAfter(i)); !reached) return reached;
        }
        return ::testing::AssertionSuccess();
    }

    std::optional<int> waitForExit() { return program_->waitForExit(std::chrono::seconds(20)); }

    std::unique_ptr<e2e::ChildProcess> program_;
    WineWindow main_;
};

}  // namespace wine
