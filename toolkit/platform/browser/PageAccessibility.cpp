#include "toolkit/platform/browser/PageAccessibility.h"

#include <algorithm>
#include <optional>

namespace tk::platform::browser {
namespace {

// What a reader is told of a control that came into view or was renamed: the words it shows.
// A button is found by its role and heard when it takes the focus.
std::string wordsOf(const AccessibleNode& node) {
    switch (node.role) {
        case AccessibleRole::Label:
        case AccessibleRole::Image:
            return node.name;
        case AccessibleRole::Text:
            return node.text ? node.text->text : std::string();
        default:
            return {};
    }
}

bool holds(const std::vector<AccessibleId>& ids, AccessibleId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void PageAccessibility::publish(const AccessibleTree& tree, const std::vector<AccessibleChange>& changes,
                                AccessiblePage& page) {
    if (tree.nodes.empty()) return;
    std::vector<AccessibleId> touched;    // controls whose elements need their state anew
    std::vector<AccessibleId> announced;  // controls whose words are news
    bool windowCame = false, windowChanged = false, reorder = false;
    std::optional<AccessibleId> focus;
    const auto touch = [&](AccessibleId id) {
        if (id != 0 && !holds(touched, id)) touched.push_back(id);
    };
    for (const AccessibleChange& change : changes) {
        switch (change.kind) {
            case AccessibleChangeKind::Shown:
                reorder = true;
                if (change.node == 0) {
                    windowCame = windowChanged = true;
                    for (const AccessibleNode& n : tree.nodes) touch(n.id);
                } else {
                    touch(change.node);
                    announced.push_back(change.node);
                }
                break;
            case AccessibleChangeKind::Hidden:
                if (change.node == 0)
                    windowChanged = true;
                else
                    page.remove(change.node);
                break;
            case AccessibleChangeKind::FocusMoved:
                focus = change.node;
                break;
            case AccessibleChangeKind::NameChanged:
                touch(change.node);
                announced.push_back(change.node);
                break;
            case AccessibleChangeKind::BoundsChanged:
                reorder = true;
                touch(change.node);
                break;
            case AccessibleChangeKind::TextChanged:
            case AccessibleChangeKind::CaretMoved:
            case AccessibleChangeKind::StatesChanged:
                touch(change.node);
                break;
        }
    }
    // The window came or went: whatever it held before and holds no more goes with it.
    if (windowChanged)
        for (const AccessibleNode& old : shown_.nodes)
            if (old.id != 0 && !tree.find(old.id)) page.remove(old.id);

    page.describeWindow(tree.nodes[0]);
    for (const AccessibleId id : touched)
        if (const AccessibleNode* node = tree.find(id)) page.describe(*node);
    if (reorder) {
        std::vector<AccessibleId> controls;
        for (std::size_t i = 1; i < tree.nodes.size(); ++i) controls.push_back(tree.nodes[i].id);
        page.order(controls);
    }
    if (focus) page.focus(*focus);

    // A window that comes into view is read by the reader as the focus enters it; what changes
    // inside a shown one (the next page of the trick) is said, in reading order.
    if (!windowCame) {
        std::string words;
        for (std::size_t i = 1; i < tree.nodes.size(); ++i) {
            if (!holds(announced, tree.nodes[i].id)) continue;
            const std::string said = wordsOf(tree.nodes[i]);
            if (said.empty()) continue;
            if (!words.empty()) words += '\n';
            words += said;
        }
        if (!words.empty()) page.announce(words);
    }
    shown_ = tree;
}

}  // namespace tk::platform::browser
