// The event loop over a window system that reports many events per wait: the program's
// own requests keep their place, events of a window that has gone are dropped, and double
// clicks are counted the same way whatever the window system.

#include <array>
#include <string>
#include <vector>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/core/application/ClickCounter.h"

namespace corvalina::test {
namespace {

class EventLoopTest : public TrickFixture {
protected:
    // Counts the clicks of "Informazioni" that reached its handler.
    void countInformationClicks() {
        form().Button3->OnClick = [this, original = form().Button3->OnClick](tk::TObject* sender) {
            ++informationClicks;
            original(sender);
        };
    }
    int informationClicks = 0;
};

TEST_F(EventLoopTest, TheQuitRequestOfTheLastAvanzaGoesBeforeInputQueuedBehindIt) {
    start();
    countInformationClicks();
    platform.setItemsPerWait(64);
    queueClick(*form().Button2);
    for (int i = 0; i < 3; ++i) queueClick(*form().Button1);
    // The user goes on clicking; the window system has it all before the program asks.
    queueClick(*form().Button3);
    queueClick(*form().Button3);
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(informationClicks, 0);
    EXPECT_EQ(Unit1::Step, 2);
}

TEST_F(EventLoopTest, ACloseRequestQueuedWithOtherInputEndsTheProgramBeforeIt) {
    start();
    countInformationClicks();
    platform.setItemsPerWait(64);
    platform.requestClose(&mainWindow());
    queueClick(*form().Button3);
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(informationClicks, 0);
}

TEST_F(EventLoopTest, InsideTheBlockingLoopTheInformationHandlerReturnsOnlyOnceTheBoxHasClosed) {
    start();
    bool boxOpenAfterHandler = true;
    form().Button3->OnClick = [this, &boxOpenAfterHandler,
                               original = form().Button3->OnClick](tk::TObject* s) {
        original(s);
        boxOpenAfterHandler = messageWindow() != nullptr;
    };
    queueClick(*form().Button3);
    platform.call([&] { platform.pressKey(Key::Enter); });
    // A click queued behind the box's closing waits for the handler to return.
    platform.call([&] { queueClick(*form().Button2); });
    platform.call([&] { platform.requestClose(&mainWindow()); });
    app->Run();
    EXPECT_FALSE(boxOpenAfterHandler);
    EXPECT_EQ(Unit1::Step, 0);
    EXPECT_TRUE(form().Memo1->Visible());
}

TEST_F(EventLoopTest, EventsOfAWindowThatHasGoneAreDropped) {
    start();
    queueClick(*form().Button3);
    // Both presses of "OK" reach the program's queue at once; the first closes the box, so
    // the second names a window that no longer exists.
    platform.call([&] {
        HeadlessWindow* box = messageWindow();
        ASSERT_NE(box, nullptr);
        platform.setItemsPerWait(64);
        platform.pressKey(Key::Enter);
        platform.pressKey(Key::Enter);
        platform.call([&] { platform.setItemsPerWait(1); });
    });
    drain();
    EXPECT_EQ(messageWindow(), nullptr);
    EXPECT_EQ(Unit1::Step, 0);
    EXPECT_FALSE(app->Terminated());
}

TEST(ClickCounter, TheSecondQuickNearPressOfTheSameButtonInTheSameWindowIsADoubleClick) {
    using tk::platform::MouseButton;
    struct Case {
        const char* what;
        std::uint32_t laterBy;
        int movedBy;
        MouseButton button;
        tk::platform::WindowId window;
        int expected;
    };
    constexpr auto kTime = tk::ClickCounter::kDoubleClickTime;
    constexpr int kNear = tk::ClickCounter::kDoubleClickDistance;
    const std::array cases{
        Case{"at once, same place", 0, 0, MouseButton::Left, 1, 2},
        Case{"at the time limit, at the edge of the box", kTime, kNear, MouseButton::Left, 1, 2},
        Case{"just too late", kTime + 1, 0, MouseButton::Left, 1, 1},
        Case{"just too far", 0, kNear + 1, MouseButton::Left, 1, 1},
        Case{"another button", 0, 0, MouseButton::Right, 1, 1},
        Case{"another window", 0, 0, MouseButton::Left, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::uint32_t start : {1000u, 0xFFFFFF00u}) {  // the clock may wrap in between
            tk::ClickCounter counter;
            tk::platform::MouseEvent first{{10, 10}, MouseButton::Left, 0, start};
            tk::platform::MouseEvent second{{10 + c.movedBy, 10 - c.movedBy}, c.button, 0, start + c.laterBy};
            EXPECT_EQ(counter.count(1, first), 1);
            EXPECT_EQ(counter.count(c.window, second), c.expected);
        }
    }
}

TEST(ClickCounter, AThirdQuickPressBeginsANewDoubleClick) {
    tk::ClickCounter counter;
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i)
        counts.push_back(counter.count(1, {{5, 5}, tk::platform::MouseButton::Left, 0, 100u}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
}  // namespace corvalina::test
