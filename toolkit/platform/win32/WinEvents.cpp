#include "toolkit/platform/win32/WinEvents.h"

#include <algorithm>

namespace tk::platform::win32 {
namespace {

bool isDialog(const AccessibleTree& tree) {
    return !tree.nodes.empty() && tree.nodes[0].role == AccessibleRole::Dialog;
}

bool isActive(const AccessibleTree& tree) {
    return !tree.nodes.empty() && tree.nodes[0].has(Active);
}

AccessibleId focusOf(const AccessibleTree& tree) {
    for (const AccessibleNode& n : tree.nodes)
        if (n.has(Focused)) return n.id;
    return 0;
}

}  // namespace

std::vector<WinEvent> winEventsFor(const AccessibleTree& before, const AccessibleTree& after,
                                   const std::vector<AccessibleChange>& changes) {
    std::vector<WinEvent> events;
    const auto tell = [&](DWORD event, AccessibleId id) { events.push_back({event, static_cast<LONG>(id)}); };
    bool childrenChanged = false;
    for (const AccessibleChange& change : changes) {
        const AccessibleId id = change.node;
        switch (change.kind) {
            case AccessibleChangeKind::Shown:
                tell(EVENT_OBJECT_SHOW, id);
                // A box of the program's own announces itself as the system's boxes do.
                if (id == 0 && isDialog(after)) tell(EVENT_SYSTEM_DIALOGSTART, 0);
                childrenChanged = childrenChanged || id != 0;
                break;
            case AccessibleChangeKind::Hidden:
                if (id == 0 && isDialog(before)) tell(EVENT_SYSTEM_DIALOGEND, 0);
                tell(EVENT_OBJECT_HIDE, id);
                childrenChanged = childrenChanged || id != 0;
                break;
            case AccessibleChangeKind::FocusMoved:
                // Windows tells only the focus that takes the keys.
                if (isActive(after)) tell(EVENT_OBJECT_FOCUS, id);
                break;
            case AccessibleChangeKind::NameChanged: {
                const AccessibleNode* old = before.find(id);
                const AccessibleNode* now = after.find(id);
                if (!old || !now || old->name != now->name) tell(EVENT_OBJECT_NAMECHANGE, id);
                if (old && now && old->description != now->description)
                    tell(EVENT_OBJECT_DESCRIPTIONCHANGE, id);
                break;
            }
            case AccessibleChangeKind::TextChanged:
                tell(EVENT_OBJECT_VALUECHANGE, id);
                break;
            case AccessibleChangeKind::CaretMoved:
                // The system caret, which follows it, tells of its own moves.
                break;
            case AccessibleChangeKind::StatesChanged:
                tell(EVENT_OBJECT_STATECHANGE, id);
                // The window that became active: its focused control takes the keys now.
                if (id == 0 && isActive(after) && !isActive(before)) tell(EVENT_OBJECT_FOCUS, focusOf(after));
                break;
            case AccessibleChangeKind::BoundsChanged:
                tell(EVENT_OBJECT_LOCATIONCHANGE, id);
                break;
        }
    }
    // A page that came: readers read the window's children anew, before the focus lands there.
    if (childrenChanged) {
        const auto focus = std::find_if(events.begin(), events.end(),
                                        [](const WinEvent& e) { return e.event == EVENT_OBJECT_FOCUS; });
        events.insert(focus, {EVENT_OBJECT_REORDER, 0});
    }
    return events;
}

}  // namespace tk::platform::win32
