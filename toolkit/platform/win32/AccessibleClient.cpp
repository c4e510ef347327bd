/*
 * Answers a screen reader's COM calls from the window's accessibility tree. A call about a child
 * first looks its id up with node(), and missing() picks the error when that fails, including
 * after disconnect(). Texts go out through guarded() and answer(), which turn exceptions and
 * failed allocations into HRESULTs. Focus, press and edit requests change nothing here: they are
 * packed by actionOn() and handed to the source's act(). Node 0 of the tree is the window itself,
 * and the nodes after it are the children that navigation, hit testing and enumeration walk by
 * index.
 */
#include "toolkit/platform/win32/AccessibleClient.h"

#include <algorithm>
#include <exception>
#include <string>

#include "toolkit/platform/win32/MsaaTerms.h"
#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {
namespace {

// What Windows' own push buttons say they do, in the program's language.
constexpr const char* kPress = "Premi";

AccessibleAction actionOn(AccessibleId id, AccessibleActionKind kind) {
    AccessibleAction action;
    action.node = id;
    action.kind = kind;
    return action;
}

// Also makes the other VT_I4 results: get_accRole() and get_accState() call it with 0 and then
// overwrite lVal.
VARIANT childId(AccessibleId id) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = static_cast<LONG>(id);
    return v;
}

// Put into VARIANT results before anything can fail, so that a caller clearing its VARIANT after
// an error finds a valid one.
VARIANT nothing() {
    VARIANT v;
    v.vt = VT_EMPTY;
    return v;
}

// The roles accHitTest() tries first; every other role counts as lying beneath them.
bool isWindowed(const AccessibleNode& node) {
    return node.role == AccessibleRole::PushButton || node.role == AccessibleRole::Text;
}

// A text box's text as Windows' edit controls give it: lines end in CR LF.
std::string withCrLf(const std::string& lf) {
    // Expects bare LFs, since the character before one is not looked at: "a\nb" becomes "a\r\nb".
    std::string out;
    out.reserve(lf.size());
    for (const char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Drops every CR, not only one before an LF: "a\r\nb" becomes "a\nb", and a lone CR vanishes too.
std::string withoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Characters as AccessibleText counts them: UTF-8 lead bytes.
std::size_t characterCount(const std::string& utf8) {
    // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where C3 masks to
    // C0 and counts while A9 masks to 80 and does not, giving 1.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A call from another process must not end in an exception: it answers E_FAIL instead.
template <typename Call>
HRESULT guarded(Call call) noexcept {
    // The function is noexcept, so anything not caught here would end the program. Running out of
    // memory is kept apart from other failures.
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

// IUnknown is reachable through both base interfaces, so it is always answered through
// IAccessible: COM compares IUnknown pointers to tell whether two interfaces belong to one object.
HRESULT AccessibleClient::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IEnumVARIANT)) {
        *object = static_cast<IEnumVARIANT*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The caller gets a reference of its own, and only on success.
    AddRef();
    return S_OK;
}

ULONG AccessibleClient::AddRef() {
    return ++references_;
}

ULONG AccessibleClient::Release() {
    // The count is held in a local because the member is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT AccessibleClient::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

const AccessibleNode* AccessibleClient::node(const VARIANT& child) const {
    // A null result covers three cases: no window any more, a VARIANT that is not VT_I4, and a
    // negative id, refused before the cast. The pointer found leads into the source's own tree, so
    // use it within the call and don't keep it.
    if (!source_ || child.vt != VT_I4 || child.lVal < 0) return nullptr;
    return source_->accessibleTree().find(static_cast<AccessibleId>(child.lVal));
}

HRESULT AccessibleClient::missing() const {
    // For use after node() has returned null: with a source still there, the child argument must
    // be at fault.
    return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleClient::answer(const std::string& utf8, BSTR* out) const {
    *out = source_->com().string(utf8);
    // A null string means failure only if there was text to convert, so the emptiness of the input
    // decides between the two answers.
    if (!*out) return utf8.empty() ? S_FALSE : E_OUTOFMEMORY;
    return S_OK;
}

HRESULT AccessibleClient::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    // The client's parent is the window with its frame, which the system serves.
    *parent = source_->com().windowObject(source_->accessibleWindow());
    return *parent ? S_OK : S_FALSE;
}

HRESULT AccessibleClient::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    // The window node is not a child: four nodes give 3. The source promises at least that node,
    // so the subtraction cannot wrap.
    if (!source_) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(source_->accessibleTree().nodes.size() - 1);
    return S_OK;
}

HRESULT AccessibleClient::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    // The object is not a child of itself, so CHILDID_SELF is a bad argument here although node()
    // accepts it.
    if (n->id == CHILDID_SELF) return E_INVALIDARG;
    // A simple element: no object of its own, the reader asks this one with its id.
    return S_FALSE;
}

HRESULT AccessibleClient::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    return guarded([&] { return answer(n->name, name); });
}

HRESULT AccessibleClient::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    // A node without text has no value at all, which differs from an empty text box: that one goes
    // on to answer() and gets S_FALSE.
    if (!n->text) return DISP_E_MEMBERNOTFOUND;
    return guarded([&] { return answer(withCrLf(n->text->text), value); });
}

HRESULT AccessibleClient::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    return guarded([&] { return answer(n->description, description); });
}

HRESULT AccessibleClient::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    *role = childId(0);
    role->lVal = msaaRole(n->role);
    return S_OK;
}

HRESULT AccessibleClient::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    *state = childId(0);
    state->lVal = msaaState(*n, source_->accessibleTree().nodes[0]);
    return S_OK;
}

HRESULT AccessibleClient::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    // There is no help to give, but a valid child is still told apart from an unknown one.
    return node(child) ? S_FALSE : missing();
}

HRESULT AccessibleClient::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    return node(child) ? DISP_E_MEMBERNOTFOUND : missing();
}

HRESULT AccessibleClient::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    return node(child) ? S_FALSE : missing();
}

HRESULT AccessibleClient::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    *child = nothing();
    if (!source_) return CO_E_OBJNOTCONNECTED;
    const AccessibleTree& tree = source_->accessibleTree();
    // Only the window that takes the keys has a focus to tell.
    if (!tree.nodes[0].has(Active)) return S_FALSE;
    // The search includes the window node, and the window also stands in when no node has the
    // focus.
    const auto focused = std::find_if(tree.nodes.begin(), tree.nodes.end(),
                                      [](const AccessibleNode& n) { return n.has(Focused); });
    *child = childId(focused == tree.nodes.end() ? CHILDID_SELF : focused->id);
    return S_OK;
}

HRESULT AccessibleClient::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    *children = nothing();
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleClient::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    // Keep this test in step with accDoDefaultAction(), which accepts the same role.
    if (n->role != AccessibleRole::PushButton) return DISP_E_MEMBERNOTFOUND;
    return guarded([&] { return answer(kPress, action); });
}

HRESULT AccessibleClient::accSelect(LONG flags, VARIANT child) {
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    // Taking the focus is the one selection these controls know.
    if (flags != SELFLAG_TAKEFOCUS || n->id == CHILDID_SELF || !n->has(Focusable))
        return DISP_E_MEMBERNOTFOUND;
    return guarded(
        [&] { return source_->act(actionOn(n->id, AccessibleActionKind::Focus)) ? S_OK : E_FAIL; });
}

HRESULT AccessibleClient::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    // Screen coordinates, in the device pixels the program draws in.
    POINT origin{0, 0};
    // Node bounds are relative to the client area, so its origin is added: with the origin at
    // (100, 50), a node at (20, 10) is reported at (120, 60).
    ClientToScreen(source_->accessibleWindow(), &origin);
    *left = origin.x + n->bounds.left;
    *top = origin.y + n->bounds.top;
    *width = n->bounds.width;
    *height = n->bounds.height;
    return S_OK;
}

HRESULT AccessibleClient::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    *end = nothing();
    const AccessibleNode* n = node(start);
    if (!n) return missing();
    const auto& nodes = source_->accessibleTree().nodes;
    // Relies on node() returning a pointer into this same vector; the difference is the node's
    // index.
    const auto at = static_cast<std::size_t>(n - nodes.data());
    std::size_t to = 0;  // the window node: nothing there
    switch (direction) {
        case NAVDIR_FIRSTCHILD:
            if (at == 0 && nodes.size() > 1) to = 1;
            break;
        case NAVDIR_LASTCHILD:
            // With no children this gives 0, which reads as nothing found.
            if (at == 0) to = nodes.size() - 1;
            break;
        case NAVDIR_NEXT:
            if (at != 0 && at + 1 < nodes.size()) to = at + 1;
            break;
        case NAVDIR_PREVIOUS:
            // From the first child, index 1, the step back would land on the window, which is no
            // sibling, hence the bound.
            if (at > 1) to = at - 1;
            break;
        default:
            // Up, down, left and right: readers walk the reading order instead.
            return DISP_E_MEMBERNOTFOUND;
    }
    if (to == 0) return S_FALSE;
    *end = childId(nodes[to].id);
    return S_OK;
}

HRESULT AccessibleClient::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_POINTER;
    *child = nothing();
    if (!source_) return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    ScreenToClient(source_->accessibleWindow(), &point);
    const gfx::Point at{point.x, point.y};
    // Two passes over the children, and the first match in tree order wins within each. If a label
    // at index 1 and a button at index 2 both cover the point, the button is answered.
    const auto& nodes = source_->accessibleTree().nodes;
    if (!nodes[0].bounds.contains(at)) return S_FALSE;
    // Buttons and text boxes lie above the labels and pictures, as they are drawn.
    for (const bool windowed : {true, false})
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (isWindowed(nodes[i]) == windowed && nodes[i].bounds.contains(at)) {
                *child = childId(nodes[i].id);
                return S_OK;
            }
    *child = childId(CHILDID_SELF);
    return S_OK;
}

HRESULT AccessibleClient::accDoDefaultAction(VARIANT child) {
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    if (n->role != AccessibleRole::PushButton) return DISP_E_MEMBERNOTFOUND;
    // As a click: what could not be clicked is not pressed either.
    if (msaaState(*n, source_->accessibleTree().nodes[0]) & STATE_SYSTEM_UNAVAILABLE) return E_FAIL;
    return guarded(
        [&] { return source_->act(actionOn(n->id, AccessibleActionKind::Press)) ? S_OK : E_FAIL; });
}

HRESULT AccessibleClient::put_accValue(VARIANT child, BSTR value) {
    const AccessibleNode* n = node(child);
    if (!n) return missing();
    if (!n->text) return DISP_E_MEMBERNOTFOUND;
    // A text that cannot be edited can still be read through get_accValue(), so the refusal is
    // about access, not a missing member.
    if (!n->has(Editable)) return E_ACCESSDENIED;
    return guarded([&] {
        AccessibleAction edit = actionOn(n->id, AccessibleActionKind::ReplaceText);
        // Counted in characters of the LF text the tree holds, not in bytes or in the CR LF form
        // the reader was given: "é\n" counts 2.
        edit.end = characterCount(n->text->text);
        // A null BSTR stands for the empty string, and must not reach the view's constructor,
        // which would read through it.
        edit.text = withoutCr(unicode::wideToUtf8(value ? std::wstring_view(value) : std::wstring_view()));
        return source_->act(edit) ? S_OK : E_FAIL;
    });
}

HRESULT AccessibleClient::Next(ULONG count, VARIANT* ids, ULONG* fetched) {
    if (!ids) return E_POINTER;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    const auto& nodes = source_->accessibleTree().nodes;
    // The cursor is the index of the last child handed out, 0 before the first, so it moves on
    // before each read. With three children, Next(2) gives nodes 1 and 2; a second Next(2) gives
    // only node 3, sets fetched to 1 and returns S_FALSE.
    ULONG taken = 0;
    while (taken < count && cursor_ + 1 < nodes.size()) ids[taken++] = childId(nodes[++cursor_].id);
    if (fetched) *fetched = taken;
    return taken == count ? S_OK : S_FALSE;
}

HRESULT AccessibleClient::Skip(ULONG count) {
    if (!source_) return CO_E_OBJNOTCONNECTED;
    const std::size_t children = source_->accessibleTree().nodes.size() - 1;
    const std::size_t from = cursor_;
    // Stops at the last child: with three children and the cursor at 2, Skip(2) moves it to 3, one
    // step instead of two, so the answer is S_FALSE.
    cursor_ = std::min<std::size_t>(children, cursor_ + count);
    return cursor_ - from == count ? S_OK : S_FALSE;
}

HRESULT AccessibleClient::Reset() {
    // The enumerator is this object itself, so all its holders share one cursor, and a walk from
    // the start needs this call first. It works without a source too.
    cursor_ = 0;
    return S_OK;
}

}  // namespace tk::platform::win32
