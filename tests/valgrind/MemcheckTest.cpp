// The real program under valgrind's memcheck on Xvfb: the whole trick with the information
// message, typing and the clipboard, and an end by closing the window while the message is
// open. No invalid read or write, no use of an uninitialised value, no block definitely lost.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

using namespace controls;

// Everything is many times slower under memcheck.
constexpr std::chrono::seconds kExitLimit{120};
constexpr std::chrono::seconds kSlowLimit{30};
constexpr int kMemcheckFoundErrors = 99;  // --error-exitcode in memcheck.sh

class CorvalinaUnderMemcheck : public CorvalinaOnXvfb {
protected:
    void startUnderMemcheck() {
        StartOptions options;
        options.executable = MEMCHECK_WRAPPER;
        start(options);
    }

    std::string report() {
        // Appended in place: GCC 12 sees a false out-of-bounds copy in a chain of + here.
        std::string path = MEMCHECK_LOG_DIR;
        path += "/memcheck-";
        path += std::to_string(program().pid());
        path += ".log";
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void expectCleanEnd() {
        const std::optional<int> code = program().waitForExit(kExitLimit);
        ASSERT_TRUE(code) << "the program did not end under memcheck";
        const std::string log = report();
        EXPECT_NE(*code, kMemcheckFoundErrors) << log;
        EXPECT_EQ(*code, 0) << log;
        EXPECT_NE(log.find("ERROR SUMMARY: 0 errors"), std::string::npos) << log;
        // Leaks are only checked at the end: the summary must be there, and clean.
        EXPECT_NE(log.find("definitely lost: 0 bytes in 0 blocks"), std::string::npos) << log;
    }
};

TEST_F(CorvalinaUnderMemcheck, WholeTrickWithMessageTypingAndClipboard) {
    startUnderMemcheck();
    ASSERT_TRUE(waitForPage(titlePage()));
    click(button3);
    const auto message = waitForMessage();
    ASSERT_TRUE(message) << "the information message did not show";
    session().key("Return");
    if (!waitUntil([&] { return !session().viewable(*message); }, kSlowLimit)) {
        writePng(screenshotPath("message-open"), session().capture(*message));
        FAIL() << "the message is still open after Enter; see " << screenshotPath("message-open");
    }

    ASSERT_TRUE(advance(1));
    session().click(mainWindow(), memo1.left + 1, memo1.top + 6);
    for (const char* key : {"egrave", "Return", "x", "shift+Up", "ctrl+c", "ctrl+v", "ctrl+z", "BackSpace"})
        session().key(key);
    ASSERT_TRUE(session().clipboardText(std::chrono::seconds(30)))
        << "the program does not answer for the clipboard";
    for (const Page* next : {&page2(), &page3()}) {
        click(button1);
        ASSERT_TRUE(waitForPage(*next));
    }
    click(button1);
    expectCleanEnd();
}

TEST_F(CorvalinaUnderMemcheck, ClosedWhileTheMessageIsOpen) {
    startUnderMemcheck();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    click(button3);
    ASSERT_TRUE(waitForMessage()) << "the information message did not show";
    session().requestClose(mainWindow());
    expectCleanEnd();
}

}  // namespace
}  // namespace e2e
