#pragma once

// What the AT-SPI interfaces share (AtspiAccessible.cpp, AtspiComponent.cpp,
// AtspiTextInterfaces.cpp): which object a request names, references to objects, composed
// answers. Only those files include it.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform/atspi/AtspiBridge.h"
#include "toolkit/platform/atspi/AtspiRoles.h"
#include "toolkit/platform/atspi/SdBus.h"

namespace tk::platform::atspi::served {

using Target = Bridge::Target;

inline Bridge& bridgeOf(void* userdata) {
    return *static_cast<Bridge*>(userdata);
}

// The object a method's message is for; the method fails as unknown when it is gone.
inline std::optional<Target> targetOf(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto t = bridgeOf(userdata).resolve(sd().message_get_path(m));
    if (!t) sd().error_set_const(error, "org.freedesktop.DBus.Error.UnknownObject", "no such object");
    return t;
}

// --- references and relations -----------------------------------------------------------

struct Ref {
    std::string name;
    std::string path;
};

inline Ref rootRef(Bridge& b) {
    return {b.busName(), kRootPath};
}

inline Ref refOf(Bridge& b, const Target& t) {
    if (!t.window) return rootRef(b);
    return {b.busName(), b.pathOf(t.window->id, t.node->id)};
}

inline Ref parentOf(Bridge& b, const Target& t) {
    if (!t.window) return {b.desktopName(), b.desktopPath()};
    if (t.index == 0) return rootRef(b);
    return {b.busName(), b.pathOf(t.window->id, 0)};
}

inline std::vector<Target> childrenOf(Bridge& b, const Target& t) {
    std::vector<Target> children;
    if (!t.window) {
        for (Bridge::WindowRecord* w : b.shownWindows()) children.push_back({w, &w->tree.nodes[0], 0});
    } else if (t.index == 0 && t.node->has(Visible)) {
        for (std::size_t i = 1; i < t.window->tree.nodes.size(); ++i)
            children.push_back({t.window, &t.window->tree.nodes[i], i});
    }
    return children;
}

inline int indexInParent(Bridge& b, const Target& t) {
    if (!t.window) return -1;
    if (t.index > 0) return static_cast<int>(t.index) - 1;
    const auto shown = b.shownWindows();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == t.window) return static_cast<int>(i);
    return -1;
}

inline int appendRef(sd_bus_message* reply, const Ref& ref) {
    // An empty name marks "nobody", which the protocol spells as the null path.
    return ref.name.empty() ? sd().message_append(reply, "(so)", "", "/org/a11y/atspi/null")
                            : sd().message_append(reply, "(so)", ref.name.c_str(), ref.path.c_str());
}

// Answers `m` with what `fill` appends (returning a negative error when it cannot).
template <class Fill>
int replyWith(sd_bus_message* m, Fill fill) {
    sd_bus_message* reply = nullptr;
    int r = sd().message_new_method_return(m, &reply);
    if (r >= 0) r = fill(reply);
    if (r >= 0) r = sd().send(nullptr, reply, nullptr);
    sd().message_unref(reply);
    return r;
}

// An array of `signature` items, each appended by `append`.
template <class Items, class Append>
int appendArray(sd_bus_message* reply, const char* signature, const Items& items, Append append) {
    int r = sd().message_open_container(reply, 'a', signature);
    for (const auto& item : items)
        if (r >= 0) r = append(item);
    return r >= 0 ? sd().message_close_container(reply) : r;
}

inline int sendRef(sd_bus_message* m, const Ref& ref) {
    return replyWith(m, [&](sd_bus_message* reply) { return appendRef(reply, ref); });
}

// A box of `t`'s window, given in its client coordinates, in AT-SPI's coordinate type: the
// screen (0), the window (1), the parent (2, the screen for the window itself).
inline gfx::Rect inCoordinates(const Target& t, gfx::Rect box, std::uint32_t coordType) {
    if (coordType == 0 || (coordType == 2 && t.index == 0))
        if (const auto origin = t.window->host->clientOriginOnScreen())
            return box.translated(origin->x, origin->y);
    return box;
}

inline std::string nameOf(Bridge& b, const Target& t) {
    return t.window ? t.node->name : b.applicationName();
}

inline std::vector<std::string> interfacesOf(const Target& t) {
    if (!t.window) return {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application"};
    std::vector<std::string> list{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
    if (t.node->role == AccessibleRole::PushButton) list.push_back("org.a11y.atspi.Action");
    if (t.node->text) list.push_back("org.a11y.atspi.Text");
    if (t.node->text && t.node->has(Editable)) list.push_back("org.a11y.atspi.EditableText");
    return list;
}

inline int appendInterfaces(sd_bus_message* reply, const Target& t) {
    return appendArray(reply, "s", interfacesOf(t), [&](const std::string& name) {
        return sd().message_append(reply, "s", name.c_str());
    });
}

inline int appendStates(sd_bus_message* reply, const Target& t) {
    const auto bits = t.window ? stateBits(*t.node) : std::array<std::uint32_t, 2>{0, 0};
    return sd().message_append(reply, "au", 2, bits[0], bits[1]);
}

// A request the program turns down: where things go is the user's business, not a reader's.
inline int refuse(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "b", 0);
}

// The interfaces' tables, each defined beside its handlers.
extern sd_bus_vtable kAccessible[];
extern sd_bus_vtable kApplication[];
extern sd_bus_vtable kCache[];
extern sd_bus_vtable kComponent[];
extern sd_bus_vtable kAction[];
extern sd_bus_vtable kText[];
extern sd_bus_vtable kEditableText[];

}  // namespace tk::platform::atspi::served
