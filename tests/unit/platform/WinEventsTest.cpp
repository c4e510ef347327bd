// What Windows' readers are told of a window's changes: the WinEvents, and their order, for
// the changes the core reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/platform/win32/WinEvents.h"

namespace {

using namespace tk::platform;
using tk::platform::win32::WinEvent;
using tk::platform::win32::winEventsFor;

// The states argument replaces the default instead of adding to it, so a caller that wants one
// more state must pass Visible and Enabled again.
AccessibleNode node(AccessibleId id, AccessibleRole role, unsigned states = Visible | Enabled) {
    AccessibleNode n;
    n.id = id;
    n.role = role;
    n.states = states;
    return n;
}

// A window (active or not) with a focused button 1 and a label 2.
AccessibleTree window(AccessibleRole role, bool active, std::string description = {}) {
    // Each id equals the node's index in the list. The button is Focused even when the window is
    // not Active, so a row can tell a focus worth announcing from one that is kept quiet.
    AccessibleTree tree{{node(0, role, Visible | Enabled | (active ? Active : 0u)),
                         node(1, AccessibleRole::PushButton, Visible | Enabled | Focusable | Focused),
                         node(2, AccessibleRole::Label)}};
    tree.nodes[0].description = std::move(description);
    return tree;
}

// States of 0 leave out Visible, and there are no children: the tree before a box is shown or
// after it is hidden.
AccessibleTree notShown(AccessibleRole role) {
    AccessibleTree tree{{node(0, role, 0)}};
    return tree;
}

// The changes are written by hand, not worked out from the two trees, so a new row must keep all
// three in agreement.
struct Case {
    const char* what;
    AccessibleTree before;
    AccessibleTree after;
    std::vector<AccessibleChange> changes;
    std::vector<WinEvent> told;
};

// One change can give several events, or none: Shown on a dialog gives two, CaretMoved gives
// nothing. The trees matter too: StatesChanged on the root also gives a focus event when the
// window has gone from inactive to active.
TEST(WinEvents, EachChangeIsToldAsWindowsOwnControlsTellIt) {
    using K = AccessibleChangeKind;
    AccessibleTree page = window(AccessibleRole::Window, true);
    // Index 2 is the label, whose removal matches the Hidden change for id 2 in the row that uses
    // this tree. The focused button stays.
    page.nodes.erase(page.nodes.begin() + 2);
    const std::vector<Case> cases{
        {"a box that comes announces itself, then where the focus is",
         notShown(AccessibleRole::Dialog),
         window(AccessibleRole::Dialog, true),
         {{K::Shown, 0}, {K::FocusMoved, 1}},
         {{EVENT_OBJECT_SHOW, 0}, {EVENT_SYSTEM_DIALOGSTART, 0}, {EVENT_OBJECT_FOCUS, 1}}},
        {"a box that goes says it ended",
         window(AccessibleRole::Dialog, true),
         notShown(AccessibleRole::Dialog),
         {{K::Hidden, 0}},
         {{EVENT_SYSTEM_DIALOGEND, 0}, {EVENT_OBJECT_HIDE, 0}}},
        {"a new page: the children are read anew before the focus lands",
         window(AccessibleRole::Window, true),
         page,
         {{K::Hidden, 2}, {K::FocusMoved, 1}},
         {{EVENT_OBJECT_HIDE, 2}, {EVENT_OBJECT_REORDER, 0}, {EVENT_OBJECT_FOCUS, 1}}},
        {"the focus of a window that does not take the keys is not told",
         window(AccessibleRole::Window, false),
         window(AccessibleRole::Window, false),
         {{K::FocusMoved, 1}},
         {}},
        {"a window that becomes active: its focused control takes the keys",
         window(AccessibleRole::Window, false),
         window(AccessibleRole::Window, true),
         {{K::StatesChanged, 0}},
         {{EVENT_OBJECT_STATECHANGE, 0}, {EVENT_OBJECT_FOCUS, 1}}},
        {"a message that changed is a description, not a name",
         window(AccessibleRole::Dialog, true, "old"),
         window(AccessibleRole::Dialog, true, "new"),
         {{K::NameChanged, 0}},
         {{EVENT_OBJECT_DESCRIPTIONCHANGE, 0}}},
        {"text, states and places",
         window(AccessibleRole::Window, true),
         window(AccessibleRole::Window, true),
         {{K::TextChanged, 1}, {K::CaretMoved, 1}, {K::StatesChanged, 2}, {K::BoundsChanged, 2}},
         {{EVENT_OBJECT_VALUECHANGE, 1}, {EVENT_OBJECT_STATECHANGE, 2}, {EVENT_OBJECT_LOCATIONCHANGE, 2}}},
    };
    for (const Case& c : cases) {
        // Whole lists are compared, so a missing, extra or misplaced event fails the row.
        const std::vector<WinEvent> told = winEventsFor(c.before, c.after, c.changes);
        EXPECT_EQ(told, c.told) << c.what;
    }
}

}  // namespace
