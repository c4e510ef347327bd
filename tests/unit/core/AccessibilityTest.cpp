// The window as a screen reader reads it: each page's tree, the cards' names, what the
// reader is told as the trick goes on, and a reader's presses taking the user's own path.

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/graphics/codecs/BmpDecoder.h"

namespace corvalina::test {
namespace {

using tk::platform::AccessibleActionKind;
using tk::platform::AccessibleChange;
using tk::platform::AccessibleChangeKind;
using tk::platform::AccessibleId;
using tk::platform::AccessibleNode;
using tk::platform::AccessibleRole;
using tk::platform::AccessibleTree;

using Entry = std::pair<AccessibleRole, std::string>;

// Binary mode keeps the bytes as stored. A file that does not open throws with its name, so a test
// never goes on to decode an empty buffer.
std::vector<std::uint8_t> readAsset(const std::string& name) {
    std::ifstream in(std::string(CORVALINA_ASSETS_DIR) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open assets/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AccessibilityTest : public TrickFixture {
protected:
    // The reader is switched on before the form starts, so that the window is described from its
    // first page on. Without one the tree stays empty, as the last test here shows.
    void startRead() {
        platform.serveScreenReader(true);
        start();
    }

    const AccessibleTree& tree() { return mainWindow().accessibleTree(); }

    // Role and name of each node in tree order, starting at 1 because node 0 is the window itself.
    std::vector<Entry> entries() {
        std::vector<Entry> out;
        for (std::size_t i = 1; i < tree().nodes.size(); ++i)
            out.emplace_back(tree().nodes[i].role, tree().nodes[i].name);
        return out;
    }

    // Finds the node by its box, so a control that has no node, such as one on another page,
    // throws. If two controls shared a box, the first node would be returned. The reference points
    // into the window's tree; look the node up again after a change.
    const AccessibleNode& nodeOf(const tk::TControl& control) {
        for (const AccessibleNode& n : tree().nodes)
            if (n.bounds == control.BoundsRect() && n.id != 0) return n;
        throw std::runtime_error("no node for " + control.Name());
    }

    // A control's id is its place in the form's control list plus one, because 0 stands for the
    // window: the first control is 1. Unlike nodeOf, this also works for hidden controls, which
    // the tests for refused presses and Hidden changes need.
    AccessibleId idOf(const tk::TControl& control) {
        const auto& controls = form().Controls();
        return static_cast<AccessibleId>(std::find(controls.begin(), controls.end(), &control) -
                                         controls.begin() + 1);
    }

    // Sends the action by id alone, without asking whether the tree has such a node, then drains
    // so that its effects are there when the call returns.
    void press(const tk::TControl& control) {
        platform.accessibleAction(&mainWindow(), idOf(control));
        drain();
    }
};

constexpr auto Button = AccessibleRole::PushButton;
constexpr auto Label = AccessibleRole::Label;
constexpr auto Text = AccessibleRole::Text;
constexpr auto Image = AccessibleRole::Image;

TEST_F(AccessibilityTest, EachPageReadsItsVisibleControlsTopToBottom) {
    startRead();
    ASSERT_FALSE(tree().nodes.empty());
    EXPECT_EQ(tree().nodes[0].role, AccessibleRole::Window);
    EXPECT_EQ(tree().nodes[0].name, "Corvalina By Orvo Quarzello Zelandri");
    EXPECT_EQ(tree().nodes[0].bounds,
              (tk::gfx::Rect{0, 0, form().ClientSize().width, form().ClientSize().height}));

    const std::string six =
        "Re di cuori, Fante di fiori, Re di picche, Donna di quadri, Donna di fiori, Fante di quadri";
    const std::string five = "Donna di cuori, Re di fiori, Fante di cuori, Donna di picche, Re di quadri";
    // One list for each page in the order the trick shows them. The text boxes have an empty name,
    // since their content is given in the node's text instead.
    const std::vector<std::vector<Entry>> pages{
        {{Label, "Corvalina"},
         {Button, "Informazioni"},
         {Label, "Corvalina"},
         {Label, "Una produzione QUARZELLO SOFT"},
         {Button, "Inizia"}},
        {{Label, "Corvalina"}, {Button, "Informazioni"}, {Text, ""}, {Image, six}, {Button, "Avanza --->"}},
        {{Label, "Corvalina"}, {Button, "Informazioni"}, {Text, ""}, {Button, "Avanza --->"}},
        {{Label, "Corvalina"}, {Button, "Informazioni"}, {Text, ""}, {Image, five}, {Button, "Avanza --->"}},
    };
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(entries(), pages[page]);
        // Button2 leaves the title page and Button1 each later one. The click on the last page
        // ends the program, and nothing is read after it. The cast gives both branches one type.
        queueClick(page == 0 ? static_cast<tk::TControl&>(*form().Button2) : *form().Button1);
        drain();
    }
}

TEST_F(AccessibilityTest, ThePicturesNamedAreThePicturesShown) {
    // The names come from the generator's file beside each picture: Image1 must show that
    // very picture, or a listener would hear other cards than the viewer sees.
    startRead();
    for (const auto& [image, file] :
         {std::pair{form().Image1, "cards-six.bmp"}, {form().Image2, "cards-five.bmp"}}) {
        // Shown directly, without walking through the pages that lead to it.
        image->Show();
        drain();
        const auto shown = image->Picture();
        ASSERT_TRUE(shown);
        const auto bytes = readAsset(file);
        EXPECT_EQ(shown->pixels, tk::gfx::decodeBmp(bytes).pixels) << file;
    }
}

TEST_F(AccessibilityTest, ButtonsAndTextBoxesSayTheirStates) {
    startRead();
    using namespace tk::platform;
    const AccessibleNode& inizia = nodeOf(*form().Button2);
    EXPECT_TRUE(inizia.has(Focusable) && inizia.has(Focused) && inizia.has(Enabled) && inizia.has(Visible));
    EXPECT_FALSE(nodeOf(*form().Button3).has(Focused));
    EXPECT_FALSE(nodeOf(*form().Label1).has(Focusable));

    // The first press leaves the title page, the second goes on to the page that holds Memo2.
    press(*form().Button2);
    press(*form().Button1);
    const AccessibleNode& memo2 = nodeOf(*form().Memo2);
    EXPECT_TRUE(memo2.has(MultiLine));
    ASSERT_TRUE(memo2.text);
    // The reader gets UTF-8 with a single LF for each line break, while the box itself counts CR
    // LF and one byte for each accented letter.
    EXPECT_EQ(memo2.text->text,
              "E adesso, pronuncia il nome della tua \ncarta.\nPer favore, non omettere di farlo, \xC3\xA8 \n"
              "molto importante. \nPoi premi il tasto Avanza");

    // The caret and selection count characters of that text, whatever the box counts.
    // "Per" at byte 48, past two CR LF: character 46.
    form().Memo2->SetSelStart(48);
    // The three characters of "Per" hold no line break, so the end is 46 + 3 = 49, and the caret
    // stands at that end.
    form().Memo2->SetSelLength(3);
    drain();
    EXPECT_EQ(nodeOf(*form().Memo2).text->selectionStart, 46u);
    EXPECT_EQ(nodeOf(*form().Memo2).text->selectionEnd, 49u);
    EXPECT_EQ(nodeOf(*form().Memo2).text->caret, 49u);
}

TEST_F(AccessibilityTest, ATextBoxTellsWhereItDrawsItsCaret) {
    startRead();
    press(*form().Button2);
    press(*form().Button1);
    tk::TMemo& memo = *form().Memo2;
    // The ink of a whole column over one row: only the caret draws one.
    const auto drawnAt = [&](tk::gfx::Rect caret) {
        for (int y = caret.top; y < caret.bottom(); ++y)
            if (mainWindow().pixel(caret.left, y) != 0x000000) return false;
        // An empty box runs no turn of the loop and would otherwise pass as drawn.
        return !caret.empty();
    };
    platform.accessibleAction(&mainWindow(), idOf(memo), AccessibleActionKind::Focus);
    memo.SetSelStart(0);
    drain();
    const tk::gfx::Rect first = nodeOf(memo).text->caretBounds;
    EXPECT_TRUE(drawnAt(first)) << first.left << "," << first.top;

    // Into a lower row, after "car" of "carta.": told, and drawn where the reader is told.
    mainWindow().takeAccessibleChanges();
    // The first line has 38 characters, its final space included, then come CR LF and "car": 38 +
    // 2 + 3 = 43.
    memo.SetSelStart(43);
    drain();
    const tk::gfx::Rect second = nodeOf(memo).text->caretBounds;
    // The first caret stood at the very start of the text, so this one must lie both lower and
    // further right.
    EXPECT_GT(second.top, first.top);
    EXPECT_GT(second.left, first.left);
    EXPECT_TRUE(drawnAt(second)) << second.left << "," << second.top;
    const auto changes = mainWindow().takeAccessibleChanges();
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        AccessibleChange{AccessibleChangeKind::CaretMoved, idOf(memo)}),
              changes.end());
}

TEST_F(AccessibilityTest, AReaderEditsATextBoxAsAPasteOverTheCharactersWould) {
    startRead();
    press(*form().Button2);
    press(*form().Button1);
    tk::TMemo& memo = *form().Memo2;
    // Taking the changes empties the list, so what is found below was caused by the edit and not
    // by the two presses.
    mainWindow().takeAccessibleChanges();
    // Start and end count characters as the reader sees them, and the end is exclusive. The action
    // goes to the window itself because it carries a range and a text, which press() does not.
    const auto replace = [&](std::size_t start, std::size_t end, std::string utf8) {
        tk::platform::AccessibleAction edit{idOf(memo), AccessibleActionKind::ReplaceText, start, end,
                                            std::move(utf8)};
        mainWindow().report(edit);
        drain();
    };
    // Characters 39..45 are "carta." on the second line, past one line break.
    replace(39, 45, "scelta \xC3\xA8\nfatta.");
    // The two UTF-8 bytes of the accented letter become the single Windows-1252 byte E8, and the
    // LF in the new text starts a new line of the box.
    EXPECT_EQ(memo.Lines()[1], "scelta \xE8");
    EXPECT_EQ(memo.Lines()[2], "fatta.");
    const auto changes = mainWindow().takeAccessibleChanges();
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        AccessibleChange{AccessibleChangeKind::TextChanged, idOf(memo)}),
              changes.end());
    // substr counts bytes, and the 39 characters before are all ASCII, so the offset fits both
    // counts. The accented letter takes two bytes: 9 for "scelta è", 1 for the break, 6 for
    // "fatta.", 1 for the break and 3 for "Per" make 20.
    EXPECT_EQ(nodeOf(memo).text->text.substr(39, 20), "scelta \xC3\xA8\nfatta.\nPer");

    const std::string before = memo.Text();
    // Replacing five characters with nothing would delete them; a read-only box must keep its
    // text.
    memo.SetReadOnly(true);
    replace(0, 5, "");
    EXPECT_EQ(memo.Text(), before);
}

TEST_F(AccessibilityTest, TabTellsTheReaderWhereTheFocusWent) {
    startRead();
    mainWindow().takeAccessibleChanges();
    platform.pressKey(Key::Tab);
    drain();
    // The whole list is compared, so Tab may report this one change and nothing else. It works
    // only because the changes from the start were taken before the key.
    EXPECT_EQ(mainWindow().takeAccessibleChanges(),
              (std::vector<AccessibleChange>{{AccessibleChangeKind::FocusMoved, idOf(*form().Button3)}}));
    EXPECT_TRUE(nodeOf(*form().Button3).has(tk::platform::Focused));
}

TEST_F(AccessibilityTest, ANewPageIsToldAsControlsHiddenAndShown) {
    startRead();
    mainWindow().takeAccessibleChanges();
    press(*form().Button2);
    const auto changes = mainWindow().takeAccessibleChanges();
    // Compares by id, which idOf can still give for the controls that have just been hidden.
    const auto told = [&](AccessibleChangeKind kind, const tk::TControl& c) {
        return std::find(changes.begin(), changes.end(), AccessibleChange{kind, idOf(c)}) != changes.end();
    };
    for (const tk::TControl* gone :
         {static_cast<tk::TControl*>(form().Label1), static_cast<tk::TControl*>(form().Label2),
          static_cast<tk::TControl*>(form().Button2)})
        EXPECT_TRUE(told(AccessibleChangeKind::Hidden, *gone)) << gone->Name();
    for (const tk::TControl* come :
         {static_cast<tk::TControl*>(form().Image1), static_cast<tk::TControl*>(form().Memo1),
          static_cast<tk::TControl*>(form().Button1)})
        EXPECT_TRUE(told(AccessibleChangeKind::Shown, *come)) << come->Name();
    // Inizia had the focus and is gone: the window holds it now.
    ASSERT_FALSE(changes.empty());
    // The focus change must come last, after the controls hidden and shown. Id 0 is the window.
    EXPECT_EQ(changes.back(), (AccessibleChange{AccessibleChangeKind::FocusMoved, 0}));
}

TEST_F(AccessibilityTest, PressingThroughTheTreeWalksTheTrickToItsEnd) {
    startRead();
    press(*form().Button2);
    EXPECT_TRUE(form().Image1->Visible());
    // Two presses of Button1 bring Step to 1 and then 2; the third, made at step 2, ends the
    // program.
    for (int step = 0; step < 2; ++step) {
        press(*form().Button1);
        EXPECT_EQ(Unit1::Step, step + 1);
    }
    EXPECT_FALSE(app->Terminated());
    press(*form().Button1);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(AccessibilityTest, OnlyAButtonAClickCouldPressIsPressed) {
    startRead();
    // Hidden: Avanza on the title page; a label is no button; disabled: as a click, nothing.
    press(*form().Button1);
    press(*form().Label1);
    form().Button2->SetEnabled(false);
    drain();
    press(*form().Button2);
    // Step would give away a press of Button1 that got through, and the two visibility checks one
    // of Button2.
    EXPECT_EQ(Unit1::Step, 0);
    EXPECT_TRUE(form().Label1->Visible());
    EXPECT_FALSE(form().Image1->Visible());
    // A node the window never had.
    platform.accessibleAction(&mainWindow(), 999);
    drain();
    // The same press works once the button is enabled, so it was the disabled state that stopped
    // it before.
    form().Button2->SetEnabled(true);
    press(*form().Button2);
    EXPECT_TRUE(form().Image1->Visible());
}

TEST_F(AccessibilityTest, APressClicksOnceAndTakesTheFocusAsAClickDoes) {
    startRead();
    int clicks = 0;
    // Replaces the button's own handler, so no information box opens here. The handler refers to
    // the local counter, so nothing may click Button3 once the test body has ended.
    form().Button3->OnClick = [&](tk::TObject*) { ++clicks; };
    press(*form().Button3);
    EXPECT_EQ(clicks, 1);
    // The focus was on Button2 at the start, so the press itself moved it.
    EXPECT_EQ(form().ActiveControl(), form().Button3);
}

TEST_F(AccessibilityTest, TheInformationBoxIsADialogWithItsTextAndDefaultOk) {
    startRead();
    press(*form().Button3);
    HeadlessWindow* box = messageWindow();
    ASSERT_NE(box, nullptr);
    // This tree belongs to the box. Nothing below reads it once the OK press has closed the box.
    const AccessibleTree& dialog = box->accessibleTree();
    ASSERT_EQ(dialog.nodes.size(), 3u);
    EXPECT_EQ(dialog.nodes[0].role, AccessibleRole::Dialog);
    EXPECT_EQ(dialog.nodes[0].description,
              "Codice realizzato da Dalmiro Zelandri da un idea di un altro.......");
    EXPECT_EQ(dialog.nodes[2].role, AccessibleRole::PushButton);
    EXPECT_EQ(dialog.nodes[2].name, "OK");
    EXPECT_TRUE(dialog.nodes[2].has(tk::platform::IsDefault));
    // The box's first change is its own appearance, told under id 0 as for any window.
    EXPECT_EQ(box->takeAccessibleChanges().front(), (AccessibleChange{AccessibleChangeKind::Shown, 0}));

    // The main window takes no reader's press while the box is open.
    press(*form().Button2);
    // Button2 would have hidden Label1, so a label still visible means that the press was refused.
    // The same press at the end, with the box closed, does hide it.
    EXPECT_EQ(form().Label1->Visible(), true);
    // Pressing OK through the tree closes the box.
    platform.accessibleAction(box, dialog.nodes[2].id);
    drain();
    EXPECT_EQ(messageWindow(), nullptr);
    press(*form().Button2);
    EXPECT_FALSE(form().Label1->Visible());
}

TEST_F(AccessibilityTest, TheErrorBoxIsADialogToo) {
    // Set up by hand instead of with startRead, because this test needs an application but no
    // form.
    platform.serveScreenReader(true);
    platform.setExecutablePath(kExecutable);
    app = std::make_unique<tk::TApplication>(platform, fontEngine, Unit1::programResources());
    // Queued before the error is raised: runGuarded returns only after the box is closed, so the
    // checks must run while it is open. The Enter key queued after them then closes it.
    platform.call([&] {
        HeadlessWindow* box = messageWindow();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleTree().nodes[0].role, AccessibleRole::Dialog);
        EXPECT_EQ(box->accessibleTree().nodes[0].name, "Application Error");
        EXPECT_EQ(box->accessibleTree().nodes[0].description, "broken");
    });
    platform.pressKey(Key::Enter);
    // The exception does not leave runGuarded. Its text becomes the description of the box, and
    // the result is 1.
    EXPECT_EQ(tk::runGuarded(*app, [] { throw std::runtime_error("broken"); }), 1);
}

TEST_F(AccessibilityTest, AWindowWithoutAReaderIsNeverDescribed) {
    start();
    // press() needs no tree, as idOf reads the form's own list. The page change gives the window
    // something to tell, so the empty lists below mean that it kept silent.
    press(*form().Button2);
    EXPECT_TRUE(mainWindow().accessibleTree().nodes.empty());
    EXPECT_TRUE(mainWindow().takeAccessibleChanges().empty());
}

}  // namespace
}  // namespace corvalina::test
