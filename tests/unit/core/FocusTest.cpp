// Keyboard focus: the first focus, the Tab cycle over visible controls, clicks, and
// what happens when the focused control is hidden.

#include "tests/unit/core/TrickFixture.h"

namespace corvalina::test {
namespace {

using FocusTest = TrickFixture;

TEST_F(FocusTest, TabCyclesOverTheVisibleControlsInTabOrder) {
    start();
    Unit1::TForm1& f = form();
    EXPECT_EQ(f.ActiveControl(), f.Button2);
    platform.pressKey(Key::Tab);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button3);
    platform.pressKey(Key::Tab);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button2);
    platform.pressKey(Key::Tab, tk::platform::Shift);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button3);

    // Page 1: Button1 (0), Memo1 (1), Button3 (5).
    queueClick(*f.Button2);
    drain();
    EXPECT_EQ(f.ActiveControl(), nullptr);
    platform.pressKey(Key::Tab, tk::platform::Shift);  // from nothing, backwards starts at the last
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button3);
    for (tk::TWinControl* expected : {static_cast<tk::TWinControl*>(f.Button1), static_cast<tk::TWinControl*>(f.Memo1),
                                      static_cast<tk::TWinControl*>(f.Button3)}) {
        platform.pressKey(Key::Tab);
        drain();
        EXPECT_EQ(f.ActiveControl(), expected);
    }
}

TEST_F(FocusTest, AClickFocusesButtonsAndTextBoxesButNotLabels) {
    start();
    Unit1::TForm1& f = form();
    queueClick(*f.Label3);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button2);
    queueClick(*f.Button2);
    queueClick(*f.Memo1);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Memo1);
}

TEST_F(FocusTest, ReactivationFocusesTheFirstControlWhenNoneHasTheFocus) {
    start();
    queueClick(*form().Button2);
    drain();
    ASSERT_EQ(form().ActiveControl(), nullptr);
    // The information message takes the activation and gives it back.
    platform.call([&] { form().Button3->Click(); });
    platform.pressKey(Key::Enter);
    drain();
    EXPECT_EQ(form().ActiveControl(), form().Button1);
}

TEST_F(FocusTest, EscPressesNothingOnTheMainWindow) {
    start();
    platform.pressKey(Key::Escape);
    drain();
    EXPECT_TRUE(form().Button2->Visible());
    EXPECT_EQ(form().ActiveControl(), form().Button2);
}

}  // namespace
}  // namespace corvalina::test
