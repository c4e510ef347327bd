// The trick from the title page to the end, by mouse and by keyboard, and closing the
// window at every point of it.

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

using namespace controls;

TEST_F(CorvalinaOnXvfb, TrickByMouseEndsWithCode0) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(3));
    click(button1);
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(CorvalinaOnXvfb, TrickByKeyboardEndsWithCode0) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    session().key("Return");  // Inizia has the focus
    ASSERT_TRUE(waitForPage(page1()));
    // Inizia hid itself with the focus: Enter presses nothing until Tab reaches Avanza.
    session().key("Return");
    session().key("Tab");
    session().key("Return");
    ASSERT_TRUE(waitForPage(page2()));
    session().key("space");
    ASSERT_TRUE(waitForPage(page3()));
    session().key("Return");
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(CorvalinaOnXvfb, DoubleClickOnAvanzaAdvancesTwoPages) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    click(button1);
    click(button1);
    EXPECT_TRUE(waitForPage(page3()));
}

TEST_F(CorvalinaOnXvfb, TabCyclesTheVisibleButtonsOnTheTitlePage) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    // Inizia → Informazioni → Inizia: Enter then starts the trick.
    session().key("Tab");
    session().key("Tab");
    session().key("Return");
    EXPECT_TRUE(waitForPage(page1()));
}

TEST_F(CorvalinaOnXvfb, TypingIntoATextBoxChangesItAndCopiesAsUtf8) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    const Screenshot before = shot("before");
    session().click(mainWindow(), memo1.left + 1, memo1.top + 6);  // before the first letter
    // "è" and a line break typed, then selected back to the start and copied.
    for (const char* key : {"egrave", "Return", "shift+Up", "ctrl+c"}) session().key(key);
    const auto copied = session().clipboardText(std::chrono::seconds(10));
    ASSERT_TRUE(copied) << "the program does not answer for the clipboard";
    EXPECT_EQ(*copied, "\xc3\xa8\n") << "UTF-8, with the line break as LF";
    EXPECT_NE(shot("typed").crop(memo1), before.crop(memo1));
    // Typing changes no page: Avanza still leads to page 2.
    click(button1);
    EXPECT_TRUE(waitForPage(page2()));
}

struct CloseCase {
    int advances;
    bool messageOpen;
};

class CorvalinaClosing : public CorvalinaOnXvfb, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CorvalinaClosing, ClosingTheWindowEndsWithCode0) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(GetParam().advances));
    if (GetParam().messageOpen) {
        click(button3);
        ASSERT_TRUE(waitForMessage());
    }
    session().requestClose(mainWindow());
    EXPECT_EQ(waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, CorvalinaClosing,
                         ::testing::Values(CloseCase{0, false}, CloseCase{1, false}, CloseCase{2, false},
                                           CloseCase{3, false}, CloseCase{0, true}, CloseCase{3, true}),
                         [](const auto& testInfo) {
                             return std::string(pageAfter(testInfo.param.advances).name) +
                                    (testInfo.param.messageOpen ? "WithMessageOpen" : "");
                         });

}  // namespace
}  // namespace e2e
