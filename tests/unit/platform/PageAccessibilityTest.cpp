// What a web page is told of a window's description: only what changed, the controls in
// reading order, and the words of a page that comes into view said once, in reading order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/platform/browser/PageAccessibility.h"

namespace {

using tk::platform::AccessibleChange;
using tk::platform::AccessibleChangeKind;
using tk::platform::AccessibleId;
using tk::platform::AccessibleNode;
using tk::platform::AccessibleRole;
using tk::platform::AccessibleText;
using tk::platform::AccessibleTree;
using tk::platform::browser::AccessiblePage;
using tk::platform::browser::PageAccessibility;

// Feeds PageAccessibility one window tree after another, each with a list of changes, and compares
// the exact sequence of calls it makes on a page. The Recorder plays the page and turns each call
// into one line of text, so both the order and the number of calls are checked. A test's fixture
// keeps one PageAccessibility throughout, so what a later publish sends depends on the earlier
// ones. The record is cleared before each publish, so a check sees the last one alone.
class Recorder final : public AccessiblePage {
public:
    std::vector<std::string> calls;

    // Only the name is recorded. A change of the window's states therefore does not show in this
    // line: a hidden window still gives "window Corvalina".
    void describeWindow(const AccessibleNode& window) override { calls.push_back("window " + window.name); }
    // Only the id is recorded, so the tests prove which controls are described, in what order and
    // how often, not what the description holds.
    void describe(const AccessibleNode& control) override {
        calls.push_back("describe " + std::to_string(control.id));
    }
    void remove(AccessibleId control) override { calls.push_back("remove " + std::to_string(control)); }
    void order(const std::vector<AccessibleId>& controls) override {
        std::string line = "order";
        for (const AccessibleId id : controls) line += " " + std::to_string(id);
        calls.push_back(line);
    }
    void focus(AccessibleId control) override { calls.push_back("focus " + std::to_string(control)); }
    void announce(const std::string& utf8) override { calls.push_back("announce " + utf8); }
};

// Left edge and size are the same for every node, so controls differ in place by their top alone,
// and a smaller top means earlier in reading order.
AccessibleNode node(AccessibleId id, AccessibleRole role, const std::string& name, int top) {
    AccessibleNode n;
    n.id = id;
    n.role = role;
    n.name = name;
    n.bounds = {10, top, 50, 20};
    n.states = tk::platform::Visible | tk::platform::Enabled;
    return n;
}

// The name stays empty on purpose of the checks: words announced for a text box can then come only
// from its text.
AccessibleNode textBox(AccessibleId id, const std::string& text, int top) {
    AccessibleNode n = node(id, AccessibleRole::Text, "", top);
    n.text = AccessibleText{};
    n.text->text = text;
    return n;
}

// Must stay above the two trees, which copy it while they are initialised; objects in one file are
// initialised in the order of their definitions.
const AccessibleNode kWindow = node(0, AccessibleRole::Window, "Corvalina", 0);

// The title page: a label and the focused button.
const AccessibleTree kTitlePage{{kWindow, node(1, AccessibleRole::Label, "Corvalina", 10),
                                 node(2, AccessibleRole::PushButton, "Inizia", 300)}};
// The next page: the label gone, a text box and a picture come, the text box above the picture.
const AccessibleTree kCardsPage{{kWindow, textBox(4, "Scegli una carta", 60),
                                 node(3, AccessibleRole::Image, "Re di cuori, Fante di fiori", 160),
                                 node(2, AccessibleRole::PushButton, "Inizia", 300)}};

class PageAccessibilityTest : public ::testing::Test {
protected:
    // The tree is the whole new state, while the changes only name ids in it. Nothing here checks
    // that the two agree, so each test must keep them in step.
    void publish(const AccessibleTree& tree, std::vector<AccessibleChange> changes) {
        page.calls.clear();
        accessibility.publish(tree, changes, page);
    }
    void showTitlePage() {
        publish(kTitlePage, {{AccessibleChangeKind::Shown, 0}, {AccessibleChangeKind::FocusMoved, 2}});
    }

    // Googletest builds a new fixture for every test, so each one starts with a page that has been
    // told nothing.
    PageAccessibility accessibility;
    Recorder page;
};

// The one Shown names the window, id 0, yet controls 1 and 2 are described too.
TEST_F(PageAccessibilityTest, AWindowComingIntoViewBringsEveryControlAndTheFocusButSaysNothing) {
    showTitlePage();
    EXPECT_EQ(page.calls, (std::vector<std::string>{"window Corvalina", "describe 1", "describe 2",
                                                    "order 1 2", "focus 2"}));
}

TEST_F(PageAccessibilityTest, APageTurningUpdatesOnlyWhatChangedAndSaysTheNewPageInReadingOrder) {
    showTitlePage();
    publish(kCardsPage, {{AccessibleChangeKind::Hidden, 1},
                         {AccessibleChangeKind::Shown, 3},
                         {AccessibleChangeKind::Shown, 4},
                         {AccessibleChangeKind::FocusMoved, 0}});
    // Descriptions follow the list of changes (3, then 4), but the order and the announcement
    // follow the tops: 60 for 4, 160 for 3, 300 for 2. "Inizia" is not said, as button 2 was
    // already in view.
    EXPECT_EQ(page.calls, (std::vector<std::string>{
                              "remove 1", "window Corvalina", "describe 3", "describe 4", "order 4 3 2",
                              "focus 0", "announce Scegli una carta\nRe di cuori, Fante di fiori"}));
}

TEST_F(PageAccessibilityTest, WhatChangesWithoutComingIntoViewIsUpdatedButNotSaid) {
    showTitlePage();
    publish(kCardsPage, {{AccessibleChangeKind::Hidden, 1},
                         {AccessibleChangeKind::Shown, 3},
                         {AccessibleChangeKind::Shown, 4}});
    AccessibleTree typed = kCardsPage;
    // The index is the position in the tree, not the id: nodes[1] is text box 4 and nodes[3] is
    // button 2.
    typed.nodes[1].text->text += "!";
    typed.nodes[1].text->caret = 1;
    typed.nodes[3].name = "Avanza";
    // Two changes to control 4 must give one description. No order line is expected, since the set
    // of controls and their places stay the same.
    publish(typed, {{AccessibleChangeKind::TextChanged, 4},
                    {AccessibleChangeKind::CaretMoved, 4},
                    {AccessibleChangeKind::NameChanged, 2}});
    // Typing is the reader's to echo; a button's new name is heard when it takes the focus.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"window Corvalina", "describe 4", "describe 2"}));
}

TEST_F(PageAccessibilityTest, ARenamedLabelIsSaid) {
    showTitlePage();
    AccessibleTree renamed = kTitlePage;
    renamed.nodes[1].name = "Sorpreso?";
    publish(renamed, {{AccessibleChangeKind::NameChanged, 1}});
    EXPECT_EQ(page.calls, (std::vector<std::string>{"window Corvalina", "describe 1", "announce Sorpreso?"}));
}

TEST_F(PageAccessibilityTest, AHiddenWindowTakesItsControlsAlongAndShowsThemAgainWhenItComesBack) {
    showTitlePage();
    // The tree holds no controls at all, and the single change names the window, so the removals
    // of 1 and 2 must come from what was published before.
    AccessibleTree hidden{{kWindow}};
    hidden.nodes[0].states = 0;
    publish(hidden, {{AccessibleChangeKind::Hidden, 0}});
    EXPECT_EQ(page.calls, (std::vector<std::string>{"remove 1", "remove 2", "window Corvalina"}));
    showTitlePage();
    EXPECT_EQ(page.calls, (std::vector<std::string>{"window Corvalina", "describe 1", "describe 2",
                                                    "order 1 2", "focus 2"}));
}

}  // namespace
