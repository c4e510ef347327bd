// Component (where each object is, and the focus) and Action (pressing a button).

#include <algorithm>
#include <string>

#include "toolkit/platform/atspi/AtspiServed.h"

namespace tk::platform::atspi::served {

namespace {

// --- Component -------------------------------------------------------------------------

gfx::Rect extentsOf(const Target& t, std::uint32_t coordType) {
    return inCoordinates(t, t.node->bounds, coordType);
}

// The find function for Component refuses the application's path, so a target here has a window
// and a node. A negative return makes sd-bus answer the reader with an error, be it for an
// unresolved path or unreadable arguments.
int getExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "u", &coordType); r < 0) return r;
    const gfx::Rect box = extentsOf(*t, coordType);
    return sd().reply_method_return(m, "(iiii)", box.left, box.top, box.width, box.height);
}

int getPosition(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "u", &coordType); r < 0) return r;
    const gfx::Rect box = extentsOf(*t, coordType);
    return sd().reply_method_return(m, "ii", box.left, box.top);
}

// Takes no coordinate type, so the stored bounds are answered without conversion.
int getSize(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "ii", t->node->bounds.width, t->node->bounds.height);
}

int contains(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    int x = 0, y = 0;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "iiu", &x, &y, &coordType); r < 0) return r;
    return sd().reply_method_return(m, "b", extentsOf(*t, coordType).contains({x, y}) ? 1 : 0);
}

int getAccessibleAtPoint(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    int x = 0, y = 0;
    std::uint32_t coordType = 0;
    if (int r = sd().message_read(m, "iiu", &x, &y, &coordType); r < 0) return r;
    // The first child in childrenOf() order that holds the point wins, which decides between
    // overlapping ones. The search goes one level deep, and a point over no child gets the empty
    // reference.
    for (const Target& child : childrenOf(b, *t))
        if (extentsOf(child, coordType).contains({x, y})) return sendRef(m, refOf(b, child));
    return sendRef(m, {});
}

int getLayer(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    // ATSPI_LAYER_WINDOW for frames, ATSPI_LAYER_WIDGET for controls.
    return sd().reply_method_return(m, "u", t->index == 0 ? 7u : 3u);
}

int getZOrder(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "n", int16_t{0});
}

int getAlpha(sd_bus_message* m, void*, sd_bus_error*) {
    // Must be written as a double: "d" takes a floating-point value from the variable arguments,
    // and an int 1 would be misread.
    return sd().reply_method_return(m, "d", 1.0);
}

int grabFocus(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    // Index 0 is the frame, which takes no focus request. The answer tells that the request was
    // passed on, not that the focus has moved; readers hear of the move when the window publishes
    // a FocusMoved change.
    const bool can = t->index > 0 && t->node->has(Focusable);
    if (can) {
        t->window->host->act({t->node->id, AccessibleActionKind::Focus, 0, 0, {}});
        // process() cleared this flag before the handlers ran and returns it, so the program knows
        // to take a turn.
        b.acted = true;
    }
    return sd().reply_method_return(m, "b", can ? 1 : 0);
}

// --- Action ----------------------------------------------------------------------------

int getActionCount(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    // Matches the single index 0 that doAction() accepts; a further action has to be added there
    // and in getActions() too.
    return sd().message_append(reply, "i", 1);
}

int actionName(sd_bus_message* m, void*, sd_bus_error*) {
    // The index argument is left unread, since the interface offers one action. GetName and
    // GetLocalizedName both end here.
    return sd().reply_method_return(m, "s", "click");
}
int actionDescription(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "Presses the button");
}
int actionKeyBinding(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "");
}
int getActions(sd_bus_message* m, void*, sd_bus_error*) {
    // An array in sd-bus arguments starts with its element count: 1, then the three strings of
    // that one struct.
    return sd().reply_method_return(m, "a(sss)", 1, "click", "Presses the button", "");
}

int doAction(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    int index = 0;
    if (int r = sd().message_read(m, "i", &index); r < 0) return r;
    // The reader learns at once whether the press can happen; the core checks again when it
    // takes it, as for a click, since the button may change before then.
    const bool can = index == 0 && t->index > 0 && t->node->role == AccessibleRole::PushButton &&
                     t->node->has(Enabled) && t->window->tree.nodes[0].has(Enabled);
    // An enabled button in a window whose frame lacks Enabled gives false, and the host is not
    // called. The result is settled before act(), so the reply does not depend on what act() does
    // to the tree.
    if (can) {
        t->window->host->act({t->node->id, AccessibleActionKind::Press, 0, 0, {}});
        b.acted = true;
    }
    return sd().reply_method_return(m, "b", can ? 1 : 0);
}

}  // namespace

// Not const, because addObjects() writes into the first entry before registering. The signature
// strings must match what the handlers read and reply: "iiu" is x, y and coordType in contains().
sd_bus_vtable kComponent[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_METHOD("Contains", "iiu", "b", contains, 0),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", getAccessibleAtPoint, 0),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", getExtents, 0),
    SD_BUS_METHOD("GetPosition", "u", "ii", getPosition, 0),
    SD_BUS_METHOD("GetSize", "", "ii", getSize, 0),
    SD_BUS_METHOD("GetLayer", "", "u", getLayer, 0),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", getZOrder, 0),
    SD_BUS_METHOD("GrabFocus", "", "b", grabFocus, 0),
    SD_BUS_METHOD("GetAlpha", "", "d", getAlpha, 0),
    // A program's window is where the window system and the user put it.
    SD_BUS_METHOD("SetExtents", "iiiiu", "b", refuse, 0),
    SD_BUS_METHOD("SetPosition", "iiu", "b", refuse, 0),
    SD_BUS_METHOD("SetSize", "ii", "b", refuse, 0),
    SD_BUS_METHOD("ScrollTo", "u", "b", refuse, 0),
    SD_BUS_METHOD("ScrollToPoint", "uii", "b", refuse, 0),
    SD_BUS_VTABLE_END,
};

// find() in AtspiObjects.cpp offers this table for push buttons alone.
sd_bus_vtable kAction[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("NActions", "i", getActionCount, 0, 0),
    SD_BUS_METHOD("GetDescription", "i", "s", actionDescription, 0),
    SD_BUS_METHOD("GetName", "i", "s", actionName, 0),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", actionName, 0),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", actionKeyBinding, 0),
    SD_BUS_METHOD("GetActions", "", "a(sss)", getActions, 0),
    SD_BUS_METHOD("DoAction", "i", "b", doAction, 0),
    SD_BUS_VTABLE_END,
};

}  // namespace tk::platform::atspi::served
