// The AT-SPI interfaces served for every object of the bridge: Accessible, Component,
// Action (buttons), Text (text boxes), Application (the root), and the Cache that a reader
// fills itself from in one call.

#include <algorithm>
#include <string>

#include "toolkit/platform/atspi/AtspiBridge.h"
#include "toolkit/platform/atspi/AtspiRoles.h"
#include "toolkit/platform/atspi/AtspiText.h"
#include "toolkit/platform/atspi/SdBus.h"

namespace tk::platform::atspi {

namespace {

using Target = Bridge::Target;

constexpr const char* kPrefix = "/org/a11y/atspi/accessible";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";

Bridge& bridgeOf(void* userdata) {
    return *static_cast<Bridge*>(userdata);
}

// The object a method's message is for; the method fails as unknown when it is gone.
std::optional<Target> targetOf(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto t = bridgeOf(userdata).resolve(sd().message_get_path(m));
    if (!t) sd().error_set_const(error, "org.freedesktop.DBus.Error.UnknownObject", "no such object");
    return t;
}

// --- references and relations -----------------------------------------------------------

struct Ref {
    std::string name;
    std::string path;
};

Ref rootRef(Bridge& b) {
    return {b.busName(), kRootPath};
}

Ref refOf(Bridge& b, const Target& t) {
    if (!t.window) return rootRef(b);
    return {b.busName(), b.pathOf(t.window->id, t.node->id)};
}

Ref parentOf(Bridge& b, const Target& t) {
    if (!t.window) return {b.desktopName(), b.desktopPath()};
    if (t.index == 0) return rootRef(b);
    return {b.busName(), b.pathOf(t.window->id, 0)};
}

std::vector<Target> childrenOf(Bridge& b, const Target& t) {
    std::vector<Target> children;
    if (!t.window) {
        for (Bridge::WindowRecord* w : b.shownWindows()) children.push_back({w, &w->tree.nodes[0], 0});
    } else if (t.index == 0 && t.node->has(Visible)) {
        for (std::size_t i = 1; i < t.window->tree.nodes.size(); ++i)
            children.push_back({t.window, &t.window->tree.nodes[i], i});
    }
    return children;
}

int indexInParent(Bridge& b, const Target& t) {
    if (!t.window) return -1;
    if (t.index > 0) return static_cast<int>(t.index) - 1;
    const auto shown = b.shownWindows();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == t.window) return static_cast<int>(i);
    return -1;
}

int appendRef(sd_bus_message* reply, const Ref& ref) {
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

int sendRef(sd_bus_message* m, const Ref& ref) {
    return replyWith(m, [&](sd_bus_message* reply) { return appendRef(reply, ref); });
}

std::string nameOf(Bridge& b, const Target& t) {
    return t.window ? t.node->name : b.applicationName();
}

std::vector<std::string> interfacesOf(const Target& t) {
    if (!t.window) return {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application"};
    std::vector<std::string> list{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
    if (t.node->role == AccessibleRole::PushButton) list.push_back("org.a11y.atspi.Action");
    if (t.node->text) list.push_back("org.a11y.atspi.Text");
    if (t.node->text && t.node->has(Editable)) list.push_back("org.a11y.atspi.EditableText");
    return list;
}

int appendInterfaces(sd_bus_message* reply, const Target& t) {
    return appendArray(reply, "s", interfacesOf(t), [&](const std::string& name) {
        return sd().message_append(reply, "s", name.c_str());
    });
}

int appendStates(sd_bus_message* reply, const Target& t) {
    const auto bits = t.window ? stateBits(*t.node) : std::array<std::uint32_t, 2>{0, 0};
    return sd().message_append(reply, "au", 2, bits[0], bits[1]);
}

// --- Accessible ------------------------------------------------------------------------

int getName(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
            sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    const auto t = b.resolve(path);
    return sd().message_append(reply, "s", t ? nameOf(b, *t).c_str() : "");
}

int getDescription(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    return sd().message_append(reply, "s", t && t->window ? t->node->description.c_str() : "");
}

int getParent(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
              sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    const auto t = b.resolve(path);
    return appendRef(reply, t ? parentOf(b, *t) : Ref{});
}

int getChildCount(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
                  sd_bus_error*) {
    Bridge& b = bridgeOf(userdata);
    const auto t = b.resolve(path);
    return sd().message_append(reply, "i", t ? static_cast<int>(childrenOf(b, *t).size()) : 0);
}

int getLocale(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd().message_append(reply, "s", "it_IT");
}

int getEmptyString(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    return sd().message_append(reply, "s", "");
}

int getChildAtIndex(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    int index = 0;
    if (int r = sd().message_read(m, "i", &index); r < 0) return r;
    const auto children = childrenOf(b, *t);
    if (index < 0 || index >= static_cast<int>(children.size())) return sendRef(m, {});
    return sendRef(m, refOf(b, children[std::size_t(index)]));
}

int getChildren(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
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
    return sd().reply_method_return(m, "a(ua(so))", 0);
}

int getRole(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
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
    return sd().reply_method_return(m, "a{ss}", 1, "toolkit", "Corvalina");
}

int getApplication(sd_bus_message* m, void* userdata, sd_bus_error*) {
    return sendRef(m, rootRef(bridgeOf(userdata)));
}

int getInterfaces(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    return replyWith(m, [&](sd_bus_message* reply) { return appendInterfaces(reply, *t); });
}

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
    return sd().message_read(value, "i", &bridgeOf(userdata).applicationId);
}

int getApplicationLocale(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "it_IT");
}

int ignoreListener(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "");
}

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

// --- Component -------------------------------------------------------------------------

// AT-SPI's coordinate types: the screen, the window, the parent.
gfx::Rect extentsOf(const Target& t, std::uint32_t coordType) {
    gfx::Rect box = t.node->bounds;
    if (coordType == 0 || (coordType == 2 && t.index == 0)) {
        if (const auto origin = t.window->host->clientOriginOnScreen())
            box = box.translated(origin->x, origin->y);
    }
    return box;
}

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
    return sd().reply_method_return(m, "d", 1.0);
}

int grabFocus(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    Bridge& b = bridgeOf(userdata);
    const auto t = targetOf(m, userdata, error);
    if (!t) return -ENOENT;
    const bool can = t->index > 0 && t->node->has(Focusable);
    if (can) {
        t->window->host->act({t->node->id, AccessibleActionKind::Focus, 0, 0, {}});
        b.acted = true;
    }
    return sd().reply_method_return(m, "b", can ? 1 : 0);
}

int refuse(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "b", 0);
}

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

// --- Action ----------------------------------------------------------------------------

int getActionCount(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    return sd().message_append(reply, "i", 1);
}

int actionName(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "click");
}
int actionDescription(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "Presses the button");
}
int actionKeyBinding(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "");
}
int getActions(sd_bus_message* m, void*, sd_bus_error*) {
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
    if (can) {
        t->window->host->act({t->node->id, AccessibleActionKind::Press, 0, 0, {}});
        b.acted = true;
    }
    return sd().reply_method_return(m, "b", can ? 1 : 0);
}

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

// --- Text ------------------------------------------------------------------------------

const AccessibleText& textOf(const Target& t) {
    return *t.node->text;
}

int getCharacterCount(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                      void* userdata, sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    return sd().message_append(reply, "i",
                               t && t->window && t->node->text ? characterCount(textOf(*t).text) : 0);
}

int getCaretOffset(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    return sd().message_append(reply, "i", t && t->window && t->node->text ? int(textOf(*t).caret) : 0);
}

std::optional<Target> textTarget(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto t = targetOf(m, userdata, error);
    if (t && (!t->window || !t->node->text)) {
        sd().error_set_const(error, "org.freedesktop.DBus.Error.UnknownInterface", "no text");
        return std::nullopt;
    }
    return t;
}

int getText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int start = 0, end = 0;
    if (int r = sd().message_read(m, "ii", &start, &end); r < 0) return r;
    return sd().reply_method_return(m, "s", characters(textOf(*t).text, start, end).c_str());
}

int getCharacterAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    if (int r = sd().message_read(m, "i", &offset); r < 0) return r;
    return sd().reply_method_return(m, "i", characterAt(textOf(*t).text, offset));
}

// AT-SPI's boundary types (char, word start/end, sentence start/end, line start/end), and
// its granularities (char, word, sentence, line, paragraph): sentences are read as lines.
Unit unitOfBoundary(std::uint32_t boundary) {
    if (boundary == 0) return Unit::Character;
    if (boundary <= 2) return Unit::Word;
    return Unit::Line;
}

Unit unitOfGranularity(std::uint32_t granularity) {
    if (granularity == 0) return Unit::Character;
    if (granularity == 1) return Unit::Word;
    return Unit::Line;
}

int replyPiece(sd_bus_message* m, const TextPiece& piece) {
    return sd().reply_method_return(m, "sii", piece.text.c_str(), piece.start, piece.end);
}

template <int Shift>
int getTextAround(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    std::uint32_t boundary = 0;
    if (int r = sd().message_read(m, "iu", &offset, &boundary); r < 0) return r;
    return replyPiece(m, pieceAt(textOf(*t).text, offset, unitOfBoundary(boundary), Shift));
}

int getStringAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    int offset = 0;
    std::uint32_t granularity = 0;
    if (int r = sd().message_read(m, "iu", &offset, &granularity); r < 0) return r;
    return replyPiece(m, pieceAt(textOf(*t).text, offset, unitOfGranularity(granularity)));
}

int getNSelections(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "i", textOf(*t).selectionStart != textOf(*t).selectionEnd ? 1 : 0);
}

int getSelection(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    const AccessibleText& text = textOf(*t);
    return sd().reply_method_return(m, "ii", int(text.selectionStart), int(text.selectionEnd));
}

int getTextAttributes(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    return sd().reply_method_return(m, "a{ss}ii", 0, 0, characterCount(textOf(*t).text));
}

int getAttributeRun(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return getTextAttributes(m, userdata, error);
}

int getDefaultAttributes(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "a{ss}", 0);
}

int getAttributeValue(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "s", "");
}

int noExtents(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "iiii", 0, 0, 0, 0);
}

int noOffset(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "i", -1);
}

sd_bus_vtable kText[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("CharacterCount", "i", getCharacterCount, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", getCaretOffset, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", getText, 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", getCharacterAtOffset, 0),
    SD_BUS_METHOD("GetTextBeforeOffset", "iu", "sii", getTextAround<-1>, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", getTextAround<0>, 0),
    SD_BUS_METHOD("GetTextAfterOffset", "iu", "sii", getTextAround<1>, 0),
    SD_BUS_METHOD("GetStringAtOffset", "iu", "sii", getStringAtOffset, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", getNSelections, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", getSelection, 0),
    SD_BUS_METHOD("GetAttributes", "i", "a{ss}ii", getTextAttributes, 0),
    SD_BUS_METHOD("GetAttributeRun", "ib", "a{ss}ii", getAttributeRun, 0),
    SD_BUS_METHOD("GetAttributeValue", "is", "s", getAttributeValue, 0),
    SD_BUS_METHOD("GetDefaultAttributes", "", "a{ss}", getDefaultAttributes, 0),
    SD_BUS_METHOD("GetDefaultAttributeSet", "", "a{ss}", getDefaultAttributes, 0),
    SD_BUS_METHOD("GetCharacterExtents", "iu", "iiii", noExtents, 0),
    SD_BUS_METHOD("GetRangeExtents", "iiu", "iiii", noExtents, 0),
    SD_BUS_METHOD("GetOffsetAtPoint", "iiu", "i", noOffset, 0),
    // The caret and the selection move by the keys, as the user moves them.
    SD_BUS_METHOD("SetCaretOffset", "i", "b", refuse, 0),
    SD_BUS_METHOD("AddSelection", "ii", "b", refuse, 0),
    SD_BUS_METHOD("RemoveSelection", "i", "b", refuse, 0),
    SD_BUS_METHOD("SetSelection", "iii", "b", refuse, 0),
    SD_BUS_VTABLE_END,
};

// --- EditableText ----------------------------------------------------------------------

// The edit reaches the core as the reader's action; the reader learns whether it can happen.
int replaceText(sd_bus_message* m, void* userdata, sd_bus_error* error, int start, int end,
                const char* text) {
    Bridge& b = bridgeOf(userdata);
    const auto t = textTarget(m, userdata, error);
    if (!t) return -ENOENT;
    const bool can = t->node->has(Editable) && t->node->has(Enabled) && t->window->tree.nodes[0].has(Enabled);
    if (can) {
        const int count = characterCount(textOf(*t).text);
        end = end < 0 || end > count ? count : end;
        start = std::clamp(start, 0, end);
        t->window->host->act({t->node->id, AccessibleActionKind::ReplaceText, std::size_t(start),
                              std::size_t(end), text ? text : ""});
        b.acted = true;
    }
    return sd().reply_method_return(m, "b", can ? 1 : 0);
}

int setTextContents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const char* text = nullptr;
    if (int r = sd().message_read(m, "s", &text); r < 0) return r;
    return replaceText(m, userdata, error, 0, -1, text);
}

int insertText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    int position = 0, length = 0;
    const char* text = nullptr;
    if (int r = sd().message_read(m, "isi", &position, &text, &length); r < 0) return r;
    // `length` counts bytes of `text` that are meant; the whole string is what readers send.
    std::string part = text ? text : "";
    if (length >= 0 && std::size_t(length) < part.size()) part.resize(std::size_t(length));
    return replaceText(m, userdata, error, position, position, part.c_str());
}

int deleteText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    int start = 0, end = 0;
    if (int r = sd().message_read(m, "ii", &start, &end); r < 0) return r;
    return replaceText(m, userdata, error, start, end, "");
}

int copyText(sd_bus_message* m, void*, sd_bus_error*) {
    return sd().reply_method_return(m, "");
}

sd_bus_vtable kEditableText[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_METHOD("SetTextContents", "s", "b", setTextContents, 0),
    SD_BUS_METHOD("InsertText", "isi", "b", insertText, 0),
    SD_BUS_METHOD("DeleteText", "ii", "b", deleteText, 0),
    // The clipboard is the user's: a reader copies and pastes with the keys, as the user does.
    SD_BUS_METHOD("CopyText", "ii", "", copyText, 0),
    SD_BUS_METHOD("CutText", "ii", "b", refuse, 0),
    SD_BUS_METHOD("PasteText", "i", "b", refuse, 0),
    SD_BUS_VTABLE_END,
};

// --- Cache -----------------------------------------------------------------------------

int appendItem(sd_bus_message* reply, Bridge& b, const Target& t) {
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
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const Target& child : childrenOf(b, all[i])) all.push_back(child);
    return replyWith(m, [&](sd_bus_message* reply) {
        return appendArray(reply, "((so)(so)(so)iiassusau)", all,
                           [&](const Target& t) { return appendItem(reply, b, t); });
    });
}

sd_bus_vtable kCache[] = {
    TK_SD_BUS_VTABLE_START,
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", getItems, 0),
    SD_BUS_VTABLE_END,
};

// --- which object has which interface ---------------------------------------------------

enum class Interface { Accessible, Application, Component, Action, Text, EditableText };

template <Interface I>
int find(sd_bus*, const char* path, const char*, void* userdata, void** found, sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    if (!t) return 0;
    bool has = false;
    switch (I) {
        case Interface::Accessible:
            has = true;
            break;
        case Interface::Application:
            has = !t->window;
            break;
        case Interface::Component:
            has = t->window != nullptr;
            break;
        case Interface::Action:
            has = t->window && t->node->role == AccessibleRole::PushButton;
            break;
        case Interface::Text:
            has = t->window && t->node->text.has_value();
            break;
        case Interface::EditableText:
            has = t->window && t->node->text.has_value() && t->node->has(Editable);
            break;
    }
    if (has) *found = userdata;
    return has ? 1 : 0;
}

}  // namespace

void addObjects(Bridge& bridge, std::vector<sd_bus_slot*>& slots) {
    struct Served {
        const char* name;
        sd_bus_vtable* vtable;
        sd_bus_object_find_t find;
    };
    const Served served[] = {
        {"org.a11y.atspi.Accessible", kAccessible, find<Interface::Accessible>},
        {"org.a11y.atspi.Application", kApplication, find<Interface::Application>},
        {"org.a11y.atspi.Component", kComponent, find<Interface::Component>},
        {"org.a11y.atspi.Action", kAction, find<Interface::Action>},
        {"org.a11y.atspi.Text", kText, find<Interface::Text>},
        {"org.a11y.atspi.EditableText", kEditableText, find<Interface::EditableText>},
    };
    for (sd_bus_vtable* vtable :
         {kAccessible, kApplication, kComponent, kAction, kText, kEditableText, kCache})
        vtable[0].x.start.vtable_format_reference = sd().vtable_format;
    for (const Served& s : served) {
        sd_bus_slot* slot = nullptr;
        if (sd().add_fallback_vtable(bridge.bus(), &slot, kPrefix, s.name, s.vtable, s.find, &bridge) >= 0)
            slots.push_back(slot);
    }
    sd_bus_slot* slot = nullptr;
    if (sd().add_object_vtable(bridge.bus(), &slot, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", kCache,
                               &bridge) >= 0)
        slots.push_back(slot);
}

}  // namespace tk::platform::atspi
