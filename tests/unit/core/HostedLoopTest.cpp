// The program driven by a host that never blocks, as a browser's main thread drives it: the
// host hands over the input that arrived and takes one step of the loop, never waiting.
// The information box is then a box that closes later, not a nested loop, and time moves
// only when the host says so.

#include <chrono>
#include <optional>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/core/controls/TMemo.h"

namespace corvalina::test {
namespace {

using tk::platform::TimePoint;

class HostedLoopTest : public TrickFixture {
protected:
    void startHosted() {
        platform.setExecutablePath(kExecutable);
        Unit1::Step = 0;
        app = std::make_unique<tk::TApplication>(platform, fontEngine, Unit1::programResources());
        app->Initialize();
        app->CreateForm(Unit1::Form1);
        app->Start();
        step();
    }

    // One callback of the host: the input that arrived, then one step that never waits.
    std::optional<TimePoint> step() {
        platform.reportQueuedInput();
        return app->pump(platform.clock().now());
    }

    bool onTitlePage() { return form().Label1->Visible() && form().Button2->Visible(); }
};

TEST_F(HostedLoopTest, AHostThatNeverBlocksPlaysTheWholeTrickWithTheBoxAndTheCaret) {
    startHosted();
    ASSERT_TRUE(mainWindow().visible());
    EXPECT_TRUE(onTitlePage());
    // Nothing of the program's own is pending: only input can wake it.
    EXPECT_EQ(step(), std::nullopt);

    // The click's handler has returned, and the box is still open: no loop ran inside it.
    queueClick(*form().Button3);
    step();
    HeadlessWindow* box = messageWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption(), "Corvalina");
    EXPECT_FALSE(mainWindow().inputEnabled());
    // The main window takes nothing while the box is open.
    queueClick(*form().Button2);
    step();
    EXPECT_TRUE(onTitlePage());
    platform.pressKey(Key::Enter);
    step();
    EXPECT_EQ(messageWindow(), nullptr);
    EXPECT_TRUE(mainWindow().inputEnabled());
    EXPECT_TRUE(onTitlePage());

    queueClick(*form().Button2);
    step();
    EXPECT_TRUE(form().Memo1->Visible());
    // The caret blinks when the host comes back at the time the step asked for, not before.
    queueClick(*form().Memo1);
    const std::optional<TimePoint> wake = step();
    ASSERT_TRUE(form().Memo1->caretShown());
    ASSERT_TRUE(wake.has_value());
    platform.advanceTime(std::chrono::ceil<std::chrono::milliseconds>(*wake - platform.clock().now()) -
                         std::chrono::milliseconds(1));
    step();
    EXPECT_TRUE(form().Memo1->caretShown());
    platform.advanceTime(std::chrono::milliseconds(1));
    step();
    EXPECT_FALSE(form().Memo1->caretShown());

    for (int page = 2; page <= 3; ++page) {
        queueClick(*form().Button1);
        step();
    }
    EXPECT_TRUE(form().Memo3->Visible());
    EXPECT_EQ(Unit1::Step, 2);
    queueClick(*form().Button1);
    EXPECT_EQ(step(), std::nullopt);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(HostedLoopTest, ClosingTheMainWindowWhileTheBoxIsOpenClosesTheBoxAsCancelledAndEnds) {
    startHosted();
    queueClick(*form().Button3);
    step();
    ASSERT_NE(messageWindow(), nullptr);
    platform.requestClose(&mainWindow());
    step();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(messageWindow(), nullptr);
    EXPECT_TRUE(onTitlePage());
}

TEST_F(HostedLoopTest, TheBoxTellsTheHostWhenItHasGone) {
    startHosted();
    int closings = 0;
    app->ShowMessage("Ciao", [&closings] { ++closings; });
    step();
    ASSERT_NE(messageWindow(), nullptr);
    EXPECT_EQ(closings, 0);
    platform.pressKey(Key::Escape);
    step();
    EXPECT_EQ(messageWindow(), nullptr);
    EXPECT_EQ(closings, 1);
    // The box went with its closing: only the main form is left.
    EXPECT_EQ(platform.windows().size(), 1u);
}

}  // namespace
}  // namespace corvalina::test
