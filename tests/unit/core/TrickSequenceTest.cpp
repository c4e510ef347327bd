// The trick's pages, reached by mouse and by keyboard, the information message on each
// page, and the ways the program ends.

#include <array>
#include <string>

#include "tests/unit/core/TrickFixture.h"

namespace corvalina::test {
namespace {

// The values double as row numbers into kPages, so the order here and the order of that table's
// rows must stay the same.
enum class Page { Title, One, Two, Three };

// What one page must show: a visibility flag for each control that comes and goes, and the value
// Unit1::Step holds there. The rows of kPages are filled by position, so moving a field means
// moving its column.
struct PageState {
    Page page;
    bool label1, label2, image1, memo1, memo2, image2, memo3, button2, button1;
    int step;
};

// Step alone does not tell the pages apart: it is 0 on both Title and One, because the press on
// Button2 leaves it unchanged and counting starts with Button1. Button2 and Button1 are never
// shown together.
constexpr std::array kPages{
    //         L1     L2     Img1   Memo1  Memo2  Img2   Memo3  Btn2   Btn1  Step
    PageState{Page::Title, true, true, false, false, false, false, false, true, false, 0},
    PageState{Page::One, false, false, true, true, false, false, false, false, true, 0},
    PageState{Page::Two, false, false, false, false, true, false, false, false, true, 1},
    PageState{Page::Three, false, false, false, false, false, true, true, false, true, 2},
};

class TrickSequenceTest : public TrickFixture {
protected:
    // Compares the live form with the page's row. The checks are EXPECTs, so one call reports
    // every control that differs, and the trace says which page was meant. Label3 and Button3 have
    // no column because they must be visible on all four pages.
    void expectPage(Page page) {
        const PageState& s = kPages[static_cast<std::size_t>(page)];
        SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)));
        Unit1::TForm1& f = form();
        EXPECT_EQ(f.Label1->Visible(), s.label1);
        EXPECT_EQ(f.Label2->Visible(), s.label2);
        EXPECT_EQ(f.Image1->Visible(), s.image1);
        EXPECT_EQ(f.Memo1->Visible(), s.memo1);
        EXPECT_EQ(f.Memo2->Visible(), s.memo2);
        EXPECT_EQ(f.Image2->Visible(), s.image2);
        EXPECT_EQ(f.Memo3->Visible(), s.memo3);
        EXPECT_EQ(f.Button2->Visible(), s.button2);
        EXPECT_EQ(f.Button1->Visible(), s.button1);
        EXPECT_TRUE(f.Label3->Visible());
        EXPECT_TRUE(f.Button3->Visible());
        EXPECT_EQ(Unit1::Step, s.step);
    }
};

// The four presses are one on Button2, which leads to page One, and three on Button1: Two, Three,
// then the request to end. The last one calls Click() directly instead of queueing a mouse click,
// so the state between the request and the loop taking it can be looked at.
TEST_F(TrickSequenceTest, ClicksWalkThroughThePagesAndTheFourthPressEnds) {
    start();
    expectPage(Page::Title);
    queueClick(*form().Button2);
    drain();
    expectPage(Page::One);
    for (Page next : {Page::Two, Page::Three}) {
        queueClick(*form().Button1);
        drain();
        expectPage(next);
    }
    // The last press only asks to end: the window stays as it was until the loop takes
    // the request.
    form().Button1->Click();
    // Step stays at 2, its value on page Three: the ending press does not count as a further page.
    EXPECT_EQ(Unit1::Step, 2);
    EXPECT_TRUE(mainWindow().visible());
    EXPECT_TRUE(form().Image2->Visible());
    app->Run();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(TrickSequenceTest, KeyboardFollowsTheFocusWalk) {
    start();
    EXPECT_EQ(form().ActiveControl(), form().Button2);
    platform.pressKey(Key::Enter);
    drain();
    expectPage(Page::One);
    // "Inizia" hid itself while focused: the window keeps the focus and Enter and Space
    // do nothing until Tab reaches "Avanza --->".
    EXPECT_EQ(form().ActiveControl(), nullptr);
    platform.pressKey(Key::Enter);
    platform.pressKey(Key::Space);
    drain();
    expectPage(Page::One);
    platform.pressKey(Key::Tab);
    drain();
    EXPECT_EQ(form().ActiveControl(), form().Button1);
    platform.pressKey(Key::Enter);
    drain();
    expectPage(Page::Two);
    platform.pressKey(Key::Space);
    drain();
    expectPage(Page::Three);
    // The key is still queued when Run() starts, so the loop itself has to take the key, make the
    // press and then take the quit request that follows from it.
    platform.pressKey(Key::Enter);
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(Unit1::Step, 2);
}

TEST_F(TrickSequenceTest, SpaceClicksOnReleaseAndEnterWithModifiersDoesNothing) {
    start();
    // Only the key's press is sent, without its release, to hold the button in its pressed state
    // between two drains.
    platform.keyDown(Key::Space);
    drain();
    expectPage(Page::Title);
    EXPECT_TRUE(form().Button2->isPressed());
    // Sent while Space is still held: neither key may click the button or cancel the press under
    // way, which is why the release below still leads to page One.
    platform.pressKey(Key::Enter, tk::platform::Shift);
    platform.pressKey(Key::Escape);
    drain();
    expectPage(Page::Title);
    platform.keyUp(Key::Space);
    drain();
    expectPage(Page::One);
}

TEST_F(TrickSequenceTest, DoubleClickOnAvanzaAdvancesTwoPages) {
    start();
    // All three clicks are queued before the first is handled. centreOf() needs just the control's
    // box, so Button1 can be aimed at while it is still hidden; by the time its clicks are taken,
    // the first one has brought up page One. The two clicks then go One to Two and Two to Three.
    queueClick(*form().Button2);
    queueClick(*form().Button1);
    queueClick(*form().Button1);
    drain();
    expectPage(Page::Three);
}

TEST_F(TrickSequenceTest, ClicksOnLabelsPicturesAndReleasesOutsideAButtonDoNothing) {
    start();
    queueClick(*form().Label1);
    queueClick(*form().Label3);
    drain();
    expectPage(Page::Title);
    // Pressed on "Inizia", released elsewhere: no press.
    platform.mouseDown(&mainWindow(), centreOf(*form().Button2));
    // The point (5, 5) lies far outside Button2, whose box starts at (231, 304) at this density.
    platform.mouseMove(&mainWindow(), {5, 5});
    platform.mouseUp(&mainWindow(), {5, 5});
    drain();
    expectPage(Page::Title);
    queueClick(*form().Button2);
    queueClick(*form().Image1);
    drain();
    expectPage(Page::One);
}

TEST_F(TrickSequenceTest, InformationMessageChangesNothingOnAnyPage) {
    start();
    for (Page page : {Page::Title, Page::One, Page::Two, Page::Three}) {
        SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)));
        // These start with values that fail the checks below, so a queued call that did not run,
        // or that stopped at its ASSERT, cannot pass unnoticed. The ASSERT leaves just the lambda,
        // not the test.
        std::string caption;
        bool mainTookInput = true;
        queueClick(*form().Button3);
        // Queued behind the click on Button3, so it runs while the box is open and can look at
        // both windows from there.
        platform.call([&] {
            HeadlessWindow* box = messageWindow();
            ASSERT_NE(box, nullptr);
            caption = box->caption();
            mainTookInput = mainWindow().inputEnabled();
        });
        // The main window takes no clicks while the box is open.
        platform.click(&mainWindow(), centreOf(page == Page::Title ? *form().Button2 : *form().Button1));
        platform.pressKey(Key::Enter);
        drain();
        EXPECT_EQ(caption, "Corvalina");
        EXPECT_FALSE(mainTookInput);
        EXPECT_EQ(messageWindow(), nullptr);
        EXPECT_TRUE(mainWindow().inputEnabled());
        expectPage(page);
        // Moves on to the page the next pass expects. After page Three this press asks the program
        // to end, and drain() stops once that request is taken.
        queueClick(page == Page::Title ? *form().Button2 : *form().Button1);
        drain();
    }
}

TEST_F(TrickSequenceTest, InformationMessageClosesByEveryMeans) {
    start();
    // Opens the box, queues a check that it is open, then lets close() queue the closing event
    // behind both. Nothing is handled until drain(), so the order of queueing is the order of
    // events.
    const auto closeWith = [&](const std::function<void()>& close) {
        queueClick(*form().Button3);
        platform.call([&] { ASSERT_NE(messageWindow(), nullptr); });
        close();
        drain();
        EXPECT_EQ(messageWindow(), nullptr);
        EXPECT_FALSE(app->Terminated());
    };
    closeWith([&] { platform.pressKey(Key::Enter); });
    closeWith([&] { platform.pressKey(Key::Escape); });
    closeWith([&] { platform.pressKey(Key::Space); });
    closeWith([&] { platform.requestClose(nullptr); });
    closeWith([&] {
        // The box's size can be read only once it exists, so the click is queued from a call that
        // runs while the box is open.
        platform.call([&] {
            HeadlessWindow* box = messageWindow();
            const tk::gfx::Size size = box->clientSize();
            // The button sits centred at the bottom of the box.
            platform.click(box, {size.width / 2, size.height - 20});
        });
    });
    expectPage(Page::Title);
}

TEST_F(TrickSequenceTest, ClosingTheMainWindowEndsOnEveryPage) {
    // The number of presses picks the page: 0 is Title, 1 is One, and 3 is one click on Button2
    // followed by two on Button1, which gives Three.
    for (int presses = 0; presses <= 3; ++presses) {
        SCOPED_TRACE(presses);
        start();
        if (presses > 0) queueClick(*form().Button2);
        for (int i = 1; i < presses; ++i) queueClick(*form().Button1);
        drain();
        platform.requestClose(&mainWindow());
        app->Run();
        EXPECT_TRUE(app->Terminated());
        // Each pass builds a new application on the same platform, so the old one has to go first.
        // The framework calls TearDown() again after the last pass, when app is already empty.
        TearDown();
    }
}

TEST_F(TrickSequenceTest, ClosingTheMainWindowWhileTheMessageIsOpenClosesBothOnce) {
    start();
    queueClick(*form().Button3);
    // The request is made from inside a queued call so that it arrives while the box is open, not
    // before.
    platform.call([&] { platform.requestClose(&mainWindow()); });
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(messageWindow(), nullptr);
    expectPage(Page::Title);
}

TEST_F(TrickSequenceTest, TwoTerminateRequestsEndTheLoopOnce) {
    start();
    app->Terminate();
    app->Terminate();
    EXPECT_FALSE(app->Terminated());  // queued, not yet taken
    // Run() has to return although the end was asked for twice before it started.
    app->Run();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(TrickSequenceTest, AvanzaAfterTheEndWasRequestedAsksAgainAndChangesNothing) {
    start();
    queueClick(*form().Button2);
    queueClick(*form().Button1);
    queueClick(*form().Button1);
    drain();
    // Both presses come before the loop runs, so the second finds the form still on page Three
    // with a request already waiting.
    form().Button1->Click();
    form().Button1->Click();
    EXPECT_EQ(Unit1::Step, 2);
    EXPECT_TRUE(form().Image2->Visible());
    app->Run();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(TrickSequenceTest, ALoopThatOnlyWaitsForTheCaretsBlinkIsReportedNotHung) {
    start();
    queueClick(*form().Button2);
    queueClick(*form().Memo1);
    drain();
    // An ASSERT, because without the focus in Memo1 the Run() below would test a different
    // situation.
    ASSERT_EQ(form().ActiveControl(), form().Memo1);
    EXPECT_THROW(app->Run(), std::runtime_error);
}

TEST_F(TrickSequenceTest, ShutdownHidesAndDestroysTheMainWindow) {
    start();
    platform.requestClose(&mainWindow());
    app->Run();
    EXPECT_TRUE(mainWindow().visible());  // still on screen until the shutdown
    // Destroys the application ahead of TearDown(). The platform is a separate member of the
    // fixture and outlives it, so its list of windows can still be read.
    app.reset();
    EXPECT_TRUE(platform.windows().empty());
}

}  // namespace
}  // namespace corvalina::test
