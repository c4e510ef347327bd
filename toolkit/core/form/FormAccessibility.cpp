/*
 * Turns a form into a flat tree of nodes, finds what differs from the tree last published, and
 * hands both to the window. Node 0 is the window itself, and a control's id is its index in
 * Controls() plus one, which links describe, compare and control. publish drives the cycle and
 * keeps the last tree in last_, which is empty until a reader has been served. Texts leave here as
 * UTF-8, and boxes are in client coordinates with scrolling taken off.
 */
#include "toolkit/core/form/FormAccessibility.h"

#include <algorithm>
#include <iterator>

#include "toolkit/core/controls/TButton.h"
#include "toolkit/core/controls/TImage.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/controls/TMemo.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/unicode/Win1252.h"

namespace tk {

using platform::AccessibleChange;
using platform::AccessibleChangeKind;
using platform::AccessibleId;
using platform::AccessibleNode;
using platform::AccessibleRole;
using platform::AccessibleTree;

namespace {

// A text box counts its text in bytes with CR LF line ends; a reader in characters with LF.
std::size_t readerOffset(const std::string& win1252, std::size_t byteOffset) {
    // Offsets past the end are cut to the text's length. In "a", CR, LF, "b" the byte offset 3 has
    // one CR before it and becomes 2; offset 2, between CR and LF, becomes 1.
    const std::size_t end = std::min(byteOffset, win1252.size());
    return end - static_cast<std::size_t>(
                     std::count(win1252.begin(), win1252.begin() + static_cast<std::ptrdiff_t>(end), '\r'));
}

// `origin`: where the box's top-left corner is in the client.
platform::AccessibleText describeText(const TMemo& memo, gfx::Point origin) {
    const std::string text = memo.Text();
    std::string withoutCr;
    withoutCr.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(withoutCr), [](char c) { return c != '\r'; });
    const auto caret = memo.document().caret().position;
    const std::size_t start = memo.SelStart();
    const auto caretBox = memo.caretBounds();
    platform::AccessibleText described;
    // The offsets below count characters of the single-byte text, not bytes of this UTF-8 string.
    described.text = unicode::win1252ToUtf8(withoutCr);
    described.caret = readerOffset(text, caret);
    described.selectionStart = readerOffset(text, start);
    described.selectionEnd = readerOffset(text, start + memo.SelLength());
    if (caretBox) described.caretBounds = caretBox->translated(origin.x, origin.y);
    // One box a character: a line's CR LF is the reader's one LF, placed where the LF is.
    const std::vector<gfx::Rect> boxes = memo.characterBounds();
    described.characterBounds.reserve(withoutCr.size());
    // Stops at the shorter of the two, so a box list that ends early leaves the last characters
    // without boxes.
    for (std::size_t at = 0; at < text.size() && at < boxes.size(); ++at)
        if (text[at] != '\r')
            described.characterBounds.push_back(
                boxes[at] == gfx::Rect{} ? boxes[at] : boxes[at].translated(origin.x, origin.y));
    return described;
}

// Expects a visible control, since it sets Visible without asking; describe filters out the
// others.
AccessibleNode describeControl(const TForm& form, const TControl& control, AccessibleId id) {
    AccessibleNode node;
    node.id = id;
    const gfx::Point offset = form.scrollBars().offset();
    // BoundsRect ignores scrolling, so the offset comes off: a control at top 300 in a form
    // scrolled by 100 is reported at 200.
    node.bounds = control.BoundsRect().translated(-offset.x, -offset.y);
    node.states = platform::Visible;
    if (control.Enabled()) node.states |= platform::Enabled;
    node.name = control.accessibleName().empty() ? unicode::win1252ToUtf8(control.Caption())
                                                 : control.accessibleName();
    // Focus is asked of a TWinControl alone; other controls get neither focus state.
    if (const auto* w = dynamic_cast<const TWinControl*>(&control)) {
        if (w->CanFocus()) node.states |= platform::Focusable;
        if (form.ActiveControl() == w) node.states |= platform::Focused;
    }
    if (const auto* button = dynamic_cast<const TButton*>(&control)) {
        node.role = AccessibleRole::PushButton;
        if (button->Default()) node.states |= platform::IsDefault;
    } else if (const auto* memo = dynamic_cast<const TMemo*>(&control)) {
        node.role = AccessibleRole::Text;
        // Replaces the name set above: a memo does not fall back on its caption.
        node.name = control.accessibleName();
        node.states |= platform::MultiLine;
        if (!memo->ReadOnly()) node.states |= platform::Editable;
        node.text = describeText(*memo, {node.bounds.left, node.bounds.top});
    } else if (dynamic_cast<const TImage*>(&control)) {
        node.role = AccessibleRole::Image;
    } else {
        // Any remaining kind of control counts as a label, and so its name also joins a dialog's
        // description.
        node.role = AccessibleRole::Label;
    }
    return node;
}

}  // namespace

AccessibleTree FormAccessibility::describe(const TForm& form) {
    AccessibleTree tree;
    AccessibleNode window;
    window.role = form.isDialog() ? AccessibleRole::Dialog : AccessibleRole::Window;
    window.name = unicode::win1252ToUtf8(form.Caption());
    window.bounds = {0, 0, form.ClientSize().width, form.ClientSize().height};
    // A hidden form is its window node alone, without the Visible state that compare looks for.
    if (!form.Visible()) {
        tree.nodes.push_back(std::move(window));
        return tree;
    }
    window.states = platform::Visible;
    if (form.inputEnabled()) window.states |= platform::Enabled;
    if (form.WindowActive()) window.states |= platform::Active;
    if (form.isDialog()) window.states |= platform::Modal;
    // The window must be the first node: the sort below skips it, and the description and compare
    // both use index 0.
    tree.nodes.push_back(std::move(window));

    const auto& controls = form.Controls();
    // Ids count hidden controls too, so hiding one does not renumber those after it.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->Visible())
            tree.nodes.push_back(describeControl(form, *controls[i], static_cast<AccessibleId>(i + 1)));
    // Reading order: rows from the top, each from the left.
    std::stable_sort(
        tree.nodes.begin() + 1, tree.nodes.end(), [](const AccessibleNode& a, const AccessibleNode& b) {
            // Tops are compared exactly, so a control at top 10, left 200 comes before one at top
            // 12, left 0. Equal positions keep the order of Controls().
            return std::pair{a.bounds.top, a.bounds.left} < std::pair{b.bounds.top, b.bounds.left};
        });
    // Done after the sort, so that the label texts are joined in reading order.
    if (form.isDialog()) {
        // A reader announces a dialog by its message: the text of its labels.
        for (const AccessibleNode& n : tree.nodes)
            if (n.role == AccessibleRole::Label)
                tree.nodes[0].description += (tree.nodes[0].description.empty() ? "" : "\n") + n.name;
    }
    return tree;
}

// Reverses the numbering in describe. Id 0 is the window, which is no control, and gives null, as
// does an id past the end. An id names the same control only while the list keeps its order.
TControl* FormAccessibility::control(const TForm& form, AccessibleId id) {
    const auto& controls = form.Controls();
    if (id == 0 || id > controls.size()) return nullptr;
    return controls[id - 1];
}

namespace {

// Gives 0, the window's id, when no control has the focus.
AccessibleId focusOf(const AccessibleTree& tree) {
    for (const AccessibleNode& n : tree.nodes)
        if (n.has(platform::Focused)) return n.id;
    return 0;
}

}  // namespace

// Nodes are matched by id, not by place, so a control that merely moves in the reading order is
// neither hidden nor shown.
std::vector<AccessibleChange> FormAccessibility::compare(const AccessibleTree& before,
                                                         const AccessibleTree& after) {
    std::vector<AccessibleChange> changes;
    const bool wasShown = !before.nodes.empty() && before.nodes[0].has(platform::Visible);
    const bool isShown = !after.nodes.empty() && after.nodes[0].has(platform::Visible);
    if (wasShown != isShown) {
        changes.push_back({isShown ? AccessibleChangeKind::Shown : AccessibleChangeKind::Hidden, 0});
        if (isShown) changes.push_back({AccessibleChangeKind::FocusMoved, focusOf(after)});
        return changes;
    }
    // Hidden before and after: nothing is reported, whatever else differs.
    if (!isShown) return changes;

    for (const AccessibleNode& old : before.nodes)
        if (!after.find(old.id)) changes.push_back({AccessibleChangeKind::Hidden, old.id});
    for (const AccessibleNode& now : after.nodes) {
        const AccessibleNode* old = before.find(now.id);
        if (!old) {
            changes.push_back({AccessibleChangeKind::Shown, now.id});
            continue;
        }
        if (old->name != now.name || old->description != now.description)
            changes.push_back({AccessibleChangeKind::NameChanged, now.id});
        // Focus is left out of the states here because FocusMoved reports it once at the end.
        if ((old->states & ~platform::Focused) != (now.states & ~platform::Focused))
            changes.push_back({AccessibleChangeKind::StatesChanged, now.id});
        if (old->bounds != now.bounds) changes.push_back({AccessibleChangeKind::BoundsChanged, now.id});
        if (old->text && now.text) {
            if (old->text->text != now.text->text)
                changes.push_back({AccessibleChangeKind::TextChanged, now.id});
            // The caret's box is in client coordinates, so scrolling the form can report
            // CaretMoved though the text offsets are unchanged.
            if (old->text->caret != now.text->caret ||
                old->text->selectionStart != now.text->selectionStart ||
                old->text->selectionEnd != now.text->selectionEnd ||
                old->text->caretBounds != now.text->caretBounds)
                changes.push_back({AccessibleChangeKind::CaretMoved, now.id});
        }
    }
    // The focus last, so that a reader announces it after the page it lands on.
    if (const AccessibleId focus = focusOf(after); focus != focusOf(before))
        changes.push_back({AccessibleChangeKind::FocusMoved, focus});
    return changes;
}

void FormAccessibility::publish(const TForm& form, platform::Window& window) {
    if (!window.servesAccessibility()) {
        // A reader that comes later is told the form as it is then, from the start.
        last_.reset();
        return;
    }
    AccessibleTree tree = describe(form);
    // Clearing the states makes the window count as hidden before, so compare yields Shown and
    // FocusMoved for a visible form. This first tree is published even if the form is hidden and
    // the list of changes is empty.
    if (!last_) {
        // The first description: as against the window not yet shown.
        last_ = AccessibleTree{{tree.nodes[0]}};
        last_->nodes[0].states = 0;
        window.publishAccessibility(tree, compare(*last_, tree));
    } else {
        const auto changes = compare(*last_, tree);
        if (changes.empty()) return;
        window.publishAccessibility(tree, changes);
    }
    // Moved only after compare and the window have used the tree.
    last_ = std::move(tree);
}

}  // namespace tk
