// What readers are told when a window's description changes: the AT-SPI events for a
// window coming and going, controls shown and hidden, the focus, names, text and caret.

#include <string>

#include "toolkit/platform/atspi/AtspiBridge.h"
#include "toolkit/platform/atspi/AtspiRoles.h"
#include "toolkit/platform/atspi/SdBus.h"

namespace tk::platform::atspi {

namespace {

// One event: AT-SPI's signals all carry (kind, detail1, detail2, any data, properties).
class Emitter {
public:
    Emitter(Bridge& bridge) : bridge_(bridge) {}

    // Values pass through C variable arguments, so they must be plain types that fit dataType: a
    // const char* for "s" or "o", not a std::string.
    template <class... Value>
    void send(const std::string& path, const char* interface, const char* member, const char* kind,
              int detail1, int detail2, const char* dataType, Value... data) {
        // r carries the first failure along, so the later steps are skipped. m may then still be
        // null, which the unref at the end accepts. The closing 0 stands for an empty dictionary
        // of properties.
        sd_bus_message* m = nullptr;
        int r = sd().message_new_signal(bridge_.bus(), &m, path.c_str(), interface, member);
        if (r >= 0) r = sd().message_append(m, "sii", kind, detail1, detail2);
        if (r >= 0) r = sd().message_append(m, "v", dataType, data...);
        if (r >= 0) r = sd().message_append(m, "a{sv}", 0);
        // A reader that cannot be told is no error of the program's.
        if (r >= 0) sd().send(bridge_.bus(), m, nullptr);
        sd().message_unref(m);
    }

    void object(const std::string& path, const char* member, const char* kind, int d1, int d2 = 0) {
        // These events have no data of their own, but the signature demands a variant, so an int 0
        // fills it.
        send(path, "org.a11y.atspi.Event.Object", member, kind, d1, d2, "i", 0);
    }
    void window(const std::string& path, const char* member, const std::string& name) {
        send(path, "org.a11y.atspi.Event.Window", member, "", 0, 0, "s", name.c_str());
    }
    void child(const std::string& parent, const char* kind, int index, const std::string& path) {
        // A child is named by bus name and path together, since a path alone does not tell which
        // connection owns it.
        const std::string name = bridge_.busName();
        send(parent, "org.a11y.atspi.Event.Object", "ChildrenChanged", kind, index, 0, "(so)", name.c_str(),
             path.c_str());
    }

private:
    Bridge& bridge_;
};

int indexOf(const AccessibleTree& tree, AccessibleId id) {
    // Node 0 is the frame and the controls after it are its children, so the node at position 3
    // has child index 2. An id not found gives -1.
    for (std::size_t i = 1; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].id == id) return static_cast<int>(i) - 1;
    return -1;
}

// 0 means that no node has the focus; it is also the frame's id, so a focused frame looks the
// same.
AccessibleId focusOf(const AccessibleTree& tree) {
    for (const AccessibleNode& n : tree.nodes)
        if (n.has(Focused)) return n.id;
    return 0;
}

}  // namespace

// Reports the listed changes in their order and does not search the trees for more. A shown node
// is looked up in after and a hidden one in before, because the other tree may lack it.
void emitChanges(Bridge& bridge, const Bridge::WindowRecord& before, const Bridge::WindowRecord& after,
                 const std::vector<AccessibleChange>& changes) {
    Emitter emit(bridge);
    const WindowId window = after.id;
    const std::string frame = bridge.pathOf(window, 0);
    const auto pathOf = [&](AccessibleId id) { return bridge.pathOf(window, id); };
    for (const AccessibleChange& change : changes) {
        const AccessibleNode* now = after.tree.find(change.node);
        const AccessibleNode* old = before.tree.find(change.node);
        switch (change.kind) {
            // The parent announces the child before the child's own events go out. Hidden runs the
            // other way round, so the object is still known when its last events arrive.
            case AccessibleChangeKind::Shown:
                if (change.node == 0) {
                    emit.child(kRootPath, "add", 0, frame);
                    emit.window(frame, "Create", now ? now->name : "");
                    if (now && now->has(Active)) emit.window(frame, "Activate", now->name);
                } else {
                    emit.child(frame, "add", indexOf(after.tree, change.node), pathOf(change.node));
                    emit.object(pathOf(change.node), "StateChanged", "showing", 1);
                }
                break;
            case AccessibleChangeKind::Hidden:
                if (change.node == 0) {
                    if (old && old->has(Active)) emit.window(frame, "Deactivate", old->name);
                    emit.window(frame, "Destroy", old ? old->name : "");
                    emit.child(kRootPath, "remove", 0, frame);
                } else {
                    emit.object(pathOf(change.node), "StateChanged", "showing", 0);
                    emit.child(frame, "remove", indexOf(before.tree, change.node), pathOf(change.node));
                }
                break;
            case AccessibleChangeKind::FocusMoved:
                // The old holder is reported only if it still exists and is not the new one. Going
                // from 4 to 7 sends focused 0 for 4, then focused 1 for 7; if 4 is gone, just the
                // second.
                if (const AccessibleId was = focusOf(before.tree);
                    was != 0 && was != change.node && after.tree.find(was))
                    emit.object(pathOf(was), "StateChanged", "focused", 0);
                if (change.node != 0) emit.object(pathOf(change.node), "StateChanged", "focused", 1);
                break;
            case AccessibleChangeKind::NameChanged:
                if (!now) break;
                // One change kind covers name and description, so both are compared; a node new to
                // the tree sends both.
                if (!old || old->name != now->name)
                    emit.send(pathOf(change.node), "org.a11y.atspi.Event.Object", "PropertyChange",
                              "accessible-name", 0, 0, "s", now->name.c_str());
                if (!old || old->description != now->description)
                    emit.send(pathOf(change.node), "org.a11y.atspi.Event.Object", "PropertyChange",
                              "accessible-description", 0, 0, "s", now->description.c_str());
                break;
            case AccessibleChangeKind::TextChanged:
                if (!now || !now->text) break;
                // The texts are not compared: going from "abc" to "abd" deletes "abc" whole, then
                // inserts "abd" whole. Without an old text the insert goes alone.
                if (old && old->text)
                    emit.send(pathOf(change.node), "org.a11y.atspi.Event.Object", "TextChanged", "delete", 0,
                              static_cast<int>(old->text->text.size()), "s", old->text->text.c_str());
                emit.send(pathOf(change.node), "org.a11y.atspi.Event.Object", "TextChanged", "insert", 0,
                          static_cast<int>(now->text->text.size()), "s", now->text->text.c_str());
                break;
            case AccessibleChangeKind::CaretMoved:
                if (!now || !now->text) break;
                emit.object(pathOf(change.node), "TextCaretMoved", "", static_cast<int>(now->text->caret));
                // Sent with each caret move, whether or not the selection differs.
                emit.object(pathOf(change.node), "TextSelectionChanged", "", 0);
                break;
            case AccessibleChangeKind::StatesChanged:
                if (!now || !old) break;
                // A core state can have two AT-SPI names: losing Enabled sends enabled 0 and
                // sensitive 0. Focused is left out because FocusMoved reports it.
                for (const StateMeaning& s : kStateMeanings)
                    if (s.state != Focused && now->has(s.state) != old->has(s.state))
                        emit.object(pathOf(change.node), "StateChanged", s.name, now->has(s.state) ? 1 : 0);
                if (change.node == 0 && now->has(Active) != old->has(Active))
                    emit.window(frame, now->has(Active) ? "Activate" : "Deactivate", now->name);
                break;
            case AccessibleChangeKind::BoundsChanged:
                if (!now) break;
                emit.send(pathOf(change.node), "org.a11y.atspi.Event.Object", "BoundsChanged", "", 0, 0,
                          "(iiii)", now->bounds.left, now->bounds.top, now->bounds.width, now->bounds.height);
                break;
        }
    }
}

}  // namespace tk::platform::atspi
