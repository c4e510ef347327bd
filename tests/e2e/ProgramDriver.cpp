/*
 * Shared steps of the tests, built only on the driver's virtual calls, so they run the same on
 * each system. A page is waited for by polling the client area until its boxes match, and a
 * picture is kept under the running test's name. Advancing alternates a click with such a wait and
 * stops at the first page that fails to show. The program must have been started before.
 */
#include "tests/e2e/ProgramDriver.h"

#include <algorithm>
#include <thread>

#include "tests/e2e/harness/XSession.h"

namespace e2e {

const char* nameOf(Closing how) {
    switch (how) {
        case Closing::FrameClose:
            return "FrameClose";
        case Closing::AltF4:
            return "AltF4";
        case Closing::TaskbarEntry:
            return "TaskbarEntry";
        case Closing::EndOfSession:
            return "EndOfSession";
    }
    return "Unknown";
}

std::string screenshotPath(const std::string& label) {
    // Null outside a running test, so call this only from within one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" + label;
    // Parameterised tests carry slashes: X11/TheTrick and ByKeyboard/0 would otherwise become
    // folders in the path.
    std::replace(name.begin(), name.end(), '/', '_');
    return std::string(E2E_SCREENSHOTS) + "/" + name + ".png";
}

void save(const Screenshot& picture, const std::string& label) {
    writePng(screenshotPath(label), picture);
}

::testing::AssertionResult waitForPage(ProgramDriver& program, const Page& page) {
    if (waitUntil([&] { return shows(program.clientArea(), page); }, std::chrono::seconds(10))) {
        save(program.clientArea(), page.name);
        return ::testing::AssertionSuccess();
    }
    const std::string label = std::string("not-") + page.name;
    save(program.desktop(), label);
    return ::testing::AssertionFailure()
           << "the window does not show " << page.name << "; see " << screenshotPath(label);
}

::testing::AssertionResult advance(ProgramDriver& program, int advances) {
    for (int i = 1; i <= advances; ++i) {
        // Counted from the title page: three advances press button2, button1, button1. Zero
        // presses nothing and succeeds.
        program.click(i == 1 ? controls::button2 : controls::button1);
        if (auto reached = waitForPage(program, pageAfter(i)); !reached) return reached;
    }
    return ::testing::AssertionSuccess();
}

std::optional<Screenshot> settledClientArea(ProgramDriver& program) {
    Screenshot last = program.clientArea();
    const bool settled = waitUntil(
        [&] {
            std::this_thread::sleep_for(program.paintingPause());
            Screenshot now = program.clientArea();
            // Two equal pictures of a still blank window would agree too, hence the demand for a
            // second colour.
            const bool same = now == last && now.coloursIn({0, 0, now.width, now.height}) > 1;
            last = std::move(now);
            return same;
        },
        std::chrono::seconds(10));
    if (!settled) return std::nullopt;
    return last;
}

}  // namespace e2e
