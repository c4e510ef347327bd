// The text boxes as editors: typing, the clipboard both ways in UTF-8, and the two keys a text box
// shares with the window, Tab (which leaves it) and Enter (which stays in it).

#include "tests/e2e/CorvalinaFixture.h"
#include "tests/e2e/harness/ClipboardOwner.h"

namespace e2e {
namespace {

using namespace controls;
using std::chrono::seconds;

// The rows of the window font are 13 pixels high; the caret on the second row stays out of
// this box.
constexpr Box memo1FirstRow{memo1.left, memo1.top, memo1.width, 13};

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

TEST_F(CorvalinaOnXvfb, SelectAllAndCopyPutsATextBoxsLinesOnTheClipboard) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(2));
    click(memo2);
    session().key("ctrl+a");
    session().key("ctrl+c");
    const auto copied = session().clipboardText(seconds(10));
    ASSERT_TRUE(copied) << "the program does not answer for the clipboard";
    // Blanks at line ends are part of the text; "è" leaves as UTF-8 and line breaks as LF.
    EXPECT_EQ(*copied,
              "E adesso, pronuncia il nome della tua \n"
              "carta.\n"
              "Per favore, non omettere di farlo, \xc3\xa8 \n"
              "molto importante. \n"
              "Poi premi il tasto Avanza");
}

TEST_F(CorvalinaOnXvfb, PastedCharactersOutsideWindows1252BecomeQuestionMarks) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(2));
    // "è", "€" and "ł": Windows-1252 has the first two, not the third.
    ClipboardOwner owner(display(), "\xc3\xa8\xe2\x82\xac\xc5\x82", ClipboardOwner::Answer::Utf8);
    click(memo2);
    for (const char* key : {"ctrl+End", "ctrl+v", "shift+Left", "shift+Left", "shift+Left", "ctrl+c"})
        session().key(key);
    // Until the program's copy takes the clipboard, the test's owner would answer the read.
    ASSERT_TRUE(waitUntil([&] { return owner.lost(); }, seconds(10)))
        << "the program did not take the clipboard on Ctrl+C";
    EXPECT_EQ(session().clipboardText(seconds(10)), std::string("\xc3\xa8\xe2\x82\xac?"));
}

class CorvalinaPaste : public CorvalinaOnXvfb {
protected:
    // Copies all that the focused text box holds, as another program then reads it.
    std::optional<std::string> copyAll(const ClipboardOwner& owner) {
        session().key("ctrl+a");
        session().key("ctrl+c");
        if (!waitUntil([&] { return owner.lost(); }, seconds(10))) return std::nullopt;
        return session().clipboardText(seconds(10));
    }
};

// A busy owner keeps the program waiting for nothing but the paste: the window repaints
// meanwhile, and the keys typed after Ctrl+V land after the pasted text, in order.
TEST_F(CorvalinaPaste, FromABusyOwnerLandsBeforeTheKeysTypedAfterIt) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(2));
    ClipboardOwner owner(display(), "XY", ClipboardOwner::Answer::Utf8Late);
    click(memo2);
    for (const char* key : {"ctrl+a", "ctrl+v", "a", "b"}) session().key(key);
    // Another window uncovers ours while the owner is still busy: the program repaints it.
    Display* display = session().display();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0;
    const ::Window cover =
        XCreateWindow(display, session().root(), 0, 0, 1024, 768, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
    EXPECT_TRUE(waitForPage(page2()));
    EXPECT_FALSE(owner.answered()) << "the owner answered before the repaint could be seen";
    EXPECT_EQ(copyAll(owner), std::string("XYab"));
}

// An owner that never answers costs the paste and nothing else.
TEST_F(CorvalinaPaste, FromASilentOwnerIsAllThatIsLost) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(2));
    ClipboardOwner owner(display(), "XY", ClipboardOwner::Answer::Never);
    click(memo2);
    for (const char* key : {"ctrl+a", "Delete", "ctrl+v", "a", "b"}) session().key(key);
    EXPECT_EQ(copyAll(owner), std::string("ab"));
}

TEST_F(CorvalinaOnXvfb, CtrlLettersActUnderACyrillicLayout) {
    // The keys of A, C and V give Cyrillic keysyms in the active group; the US group first
    // tells which letters they are.
    StartOptions options;
    options.keyboardLayouts = {"us", "ru"};
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(2));
    click(memo2);
    // The key of C types the Cyrillic "с", which Windows-1252 lacks: proof that the Cyrillic
    // group is the active one.
    for (const char* key : {"ctrl+a", "c", "ctrl+a", "ctrl+c"}) session().key(key);
    EXPECT_EQ(session().clipboardText(seconds(10)), std::string("?")) << "Ctrl+A or Ctrl+C did nothing";

    ClipboardOwner owner(display(), "\xc3\xa8", ClipboardOwner::Answer::Utf8);
    for (const char* key : {"ctrl+a", "ctrl+v", "ctrl+a", "ctrl+c"}) session().key(key);
    ASSERT_TRUE(waitUntil([&] { return owner.lost(); }, seconds(10)))
        << "the program did not take the clipboard on Ctrl+C";
    EXPECT_EQ(session().clipboardText(seconds(10)), std::string("\xc3\xa8")) << "Ctrl+V did nothing";
}

TEST_F(CorvalinaOnXvfb, TabLeavesATextBoxForTheNextControlInTabOrder) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    ASSERT_TRUE(waitUntilSettled());
    const Screenshot before = shot("before");
    click(memo1);
    session().key("Tab");
    // After Memo1 come Inizia, Memo2 and Memo3, all hidden on page 1, then Informazioni.
    session().key("Return");
    const auto message = waitForMessage();
    ASSERT_TRUE(message) << "Enter after Tab did not press Informazioni";
    session().key("Escape");
    EXPECT_TRUE(waitForMessageGone(*message));
    // No tab character went into the text: without the focus, Memo1 looks as it did.
    const bool unchanged = waitUntil(
        [&] { return session().capture(mainWindow()).crop(memo1) == before.crop(memo1); }, seconds(10));
    shot("after");
    EXPECT_TRUE(unchanged) << "see " << screenshotPath("before") << " and " << screenshotPath("after");
}

TEST_F(CorvalinaOnXvfb, EnterInATextBoxBreaksTheLineAndPressesNoButton) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(1));
    ASSERT_GT(shot("before").coloursIn(memo1FirstRow), 1) << "Memo1's first row holds text";
    session().click(mainWindow(), memo1.left + 1, memo1.top + 6);  // before the first letter
    session().key("Return");
    // The whole text moves down a row; had Avanza been pressed, page 2 would show.
    const bool lineBroken = waitUntil(
        [&] {
            const Screenshot now = session().capture(mainWindow());
            return shows(now, page1()) && now.coloursIn(memo1FirstRow) == 1;
        },
        seconds(10));
    ASSERT_TRUE(waitUntilSettled());
    const Screenshot after = shot("after");
    EXPECT_TRUE(lineBroken) << "Memo1's first row is not empty; see " << screenshotPath("after");
    EXPECT_TRUE(shows(after, page1())) << "see " << screenshotPath("after");
}

}  // namespace
}  // namespace e2e
