// Accessible (every object), Application (the root) and the Cache a reader fills itself
// from in one call.

#include <algorithm>
#include <string>

#include "toolkit/platform/atspi/AtspiServed.h"

namespace tk::platform::atspi::served {

namespace {

// --- Accessible ------------------------------------------------------------------------

int getName(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
            sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    const auto t = b.resolve(path);
    // A path that resolves to nothing gives an empty name instead of an error, unlike the methods
    // below, which fail with -ENOENT. The pointer from c_str() is used within this one expression,
    // so a string nameOf returns by value still lives while the append copies it.
    return sd().message_append(reply, "s", t ? nameOf(b, *t).c_str() : "");
}

int getDescription(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    // A target without a window is the application root. It has no node to read, so the window is
    // tested before node is touched.
    return sd().message_append(reply, "s", t && t->window ? t->node->description.c_str() : "");
}

int getParent(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
              sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    const auto t = b.resolve(path);
    // An unresolved path still has to append a complete (so) value, so a default Ref takes the
    // parent's place.
    return appendRef(reply, t ? parentOf(b, *t) : Ref{});
}

int getChildCount(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
                  sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    const auto t = b.resolve(path);
    // The cast matters: "i" reads a 32-bit int from the variable arguments, and size() is wider on
    // 64-bit systems.
    return sd().message_append(reply, "i", t ? static_cast<int>(childrenOf(b, *t).size()) : 0);
}

int getLocale(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    // The same constant as in getApplicationLocale; a change to one belongs in the other too.
    return sd().message_append(reply, "s", "it_IT");
}

int getEmptyString(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    return sd().message_append(reply, "s", "");
}

int getChildAtIndex(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    // A negative return makes sd-bus answer the call with an error, so the reader gets no object
    // at all.
    if (!t) return -ENOENT;
    int index = 0;
    if (int r = sd().message_read(m, "i", &index); r < 0) return r;
    const auto children = childrenOf(b, *t);
    // An index out of range is answered with a default Ref, not an error. With three children, 0
    // to 2 name a child, while -1 and 3 end here. The negative test must come before the
    // conversion to size_t below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(children.size())) return sendRef(m, {});
    return sendRef(m, refOf(b, children[std::size_t(index)]));
}

int getChildren(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    // The lambda holds b and t by reference, so it must run before this handler returns and must
    // not be kept for later.
    return replyWith(m, [&](sd_bus_message* reply) {
        return appendArray(reply, "(so)", childrenOf(b, *t),
                           [&](const Target& child) { return appendRef(reply, refOf(b, child)); });
    });
}

int getIndexInParent(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "i", indexInParent(bridgeOf(userdata), *t));
}

int getRelationSet(sd_bus_message* m, void*, sd_bus_error*) {
    // The 0 is the element count of the outer array: an empty set, with no further arguments to
    // follow.
    return sd().reply_method_return(m, "a(ua(so))", 0);
}

int getRole(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    // The root has no node, so its role comes from a constant; getRoleName and appendItem make the
    // same distinction.
    return sd().reply_method_return(m, "u", t->window ? roleNumber(t->node->role) : kApplicationRole);
}

int getRoleName(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "s", t->window ? roleName(t->node->role) : "application");
}

int getState(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    return replyWith(m, [&](sd_bus_message* reply) { return appendStates(reply, *t); });
}

int getAttributes(sd_bus_message* m, void*, sd_bus_error*) {
    // The 1 counts the key and value pairs that follow. A second pair needs a 2 here, or it would
    // not be read.
    return sd().reply_method_return(m, "a{ss}", 1, "toolkit", "Corvalina");
}

int getApplication(sd_bus_message* m, void* userdata, sd_bus_error*) {
    // The path is not resolved, because the answer is the bridge's root whichever object is asked.
    return sendRef(m, rootRef(bridgeOf(userdata)));
}

int getInterfaces(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    return replyWith(m, [&](sd_bus_message* reply) { return appendInterfaces(reply, *t); });
}

// --- Application -----------------------------------------------------------------------

int getToolkitName(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    return sd().message_append(reply, "s", "Corvalina");
}

int getVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd().message_append(reply, "s", "1.0");
}

int getAtspiVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                    sd_bus_error*) {
    return sd().message_append(reply, "s", "2.1");
}

int getId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
          sd_bus_error*) {
    return sd().message_append(reply, "i", bridgeOf(userdata).applicationId);
}

int setId(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
          sd_bus_error*) {
    // The new value is read straight into the bridge's field, which getId answers from afterwards.
    return sd().message_read(value, "i", &bridgeOf(userdata).applicationId);
}

int getApplicationLocale(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "it_IT");
}

int ignoreListener(sd_bus_message* m, void*, sd_bus_error*) {
    // The listener's name is not read and nothing is recorded; the empty reply only lets the
    // caller's method call complete.
    return sd().reply_method_return(m, "");
}

// --- Cache -----------------------------------------------------------------------------

int appendItem(sd_bus_message* reply, Bridge& b, const Target& t) {
    // The fields must be appended in the order of this signature: the object, the root, the
    // parent, index and child count, interfaces, name, role, description, states. Once a step
    // fails, r stays negative, the remaining steps are skipped, and the caller gets that error.
    int r = sd().message_open_container(reply, 'r', "(so)(so)(so)iiassusau");
    if (r >= 0) r = appendRef(reply, refOf(b, t));
    if (r >= 0) r = appendRef(reply, rootRef(b));
    if (r >= 0) r = appendRef(reply, parentOf(b, t));
    if (r >= 0) r = sd().message_append(reply, "ii", indexInParent(b, t), int(childrenOf(b, t).size()));
    if (r >= 0) r = appendInterfaces(reply, t);
    if (r >= 0)
        r = sd().message_append(reply, "sus", nameOf(b, t).c_str(),
                                t.window ? roleNumber(t.node->role) : kApplicationRole,
                                t.window ? t.node->description.c_str() : "");
    if (r >= 0) r = appendStates(reply, t);
    if (r >= 0) r = sd().message_close_container(reply);
    return r;
}

int getItems(sd_bus_message* m, void* userdata, sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    // Every object, parents before their children.
    std::vector<Target> all{Target{}};
    // The list grows while it is walked, so the loop uses an index and reads size() anew each
    // round; an iterator would not survive a reallocation. A root with windows A and B, where A
    // holds a control c, gives root, A, B, c. It ends only because no object is its own
    // descendant.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const Target& child : childrenOf(b, all[i])) all.push_back(child);
    return replyWith(m, [&](sd_bus_message* reply) {
        // The element signature is the one appendItem opens, in brackets, and kCache declares it
        // as an array; all three must change together.
        return appendArray(reply, "((so)(so)(so)iiassusau)", all,
                           [&](const Target& t) { return appendItem(reply, b, t); });
    });
}

}  // namespace

// Each signature here has to match what its handler reads and appends. The first 0 of a property
// is an offset sd-bus adds to userdata before calling the getter, so it must stay 0 for bridgeOf
// to receive the registered pointer.
sd_bus_vtable kAccessible[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("Name", "s", getName, 0, 0),
    SD_BUS_PROPERTY("Description", "s", getDescription, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", getParent, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", getChildCount, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", getLocale, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", getEmptyString, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", getChildAtIndex, 0),
    SD_BUS_METHOD("GetChildren", "", "a(so)", getChildren, 0),
    SD_BUS_METHOD("GetIndexInParent", "", "i", getIndexInParent, 0),
    SD_BUS_METHOD("GetRelationSet", "", "a(ua(so))", getRelationSet, 0),
    SD_BUS_METHOD("GetRole", "", "u", getRole, 0),
    SD_BUS_METHOD("GetRoleName", "", "s", getRoleName, 0),
    SD_BUS_METHOD("GetLocalizedRoleName", "", "s", getRoleName, 0),
    SD_BUS_METHOD("GetState", "", "au", getState, 0),
    SD_BUS_METHOD("GetAttributes", "", "a{ss}", getAttributes, 0),
    SD_BUS_METHOD("GetApplication", "", "(so)", getApplication, 0),
    SD_BUS_METHOD("GetInterfaces", "", "as", getInterfaces, 0),
    SD_BUS_VTABLE_END,
};

// Id is the one writable entry, hence its setter. GetLocale declares a "u" argument that its
// handler leaves unread, so the same locale is answered whatever is passed.
sd_bus_vtable kApplication[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("ToolkitName", "s", getToolkitName, 0, 0),
    SD_BUS_PROPERTY("Version", "s", getVersion, 0, 0),
    SD_BUS_PROPERTY("AtspiVersion", "s", getAtspiVersion, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", getId, setId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", getApplicationLocale, 0),
    SD_BUS_METHOD("RegisterEventListener", "s", "", ignoreListener, 0),
    SD_BUS_METHOD("DeregisterEventListener", "s", "", ignoreListener, 0),
    SD_BUS_VTABLE_END,
};

// GetItems walks from the root whatever path it is called on, so one call returns the whole tree.
sd_bus_vtable kCache[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", getItems, 0),
    SD_BUS_VTABLE_END,
};

}  // namespace tk::platform::atspi::served
