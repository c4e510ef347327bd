// A screen reader's view of Corvalina.exe, from another program of the same Wine session, as
// Windows' readers take it: the window's client object from AccessibleObjectFromWindow, its
// children, their roles, names, states and places, the WinEvents the program raises, and the
// buttons pressed through accDoDefaultAction until the trick has ended.
//
//   read_the_trick.exe <handle of the main window>
//
// Prints the tree of each page and a line for each failed check; exits 0 when all held.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/platform/win32/Windows.h"
#include "toolkit/unicode/Utf16.h"
// Windows.h leaves COM out.
#include <ole2.h>
#include <oleacc.h>

namespace {

// The name the cards' picture must carry on page 1. find() compares it whole, so one other letter
// or another order of cards gives -1, and the wait for the page runs out.
constexpr const char* kSix =
    "Re di cuori, Fante di fiori, Re di picche, Donna di quadri, Donna di fiori, Fante di quadri";
// No card of kSix comes back here, so whichever of the six the spectator thought of is gone.
constexpr const char* kFive = "Donna di cuori, Re di fiori, Fante di cuori, Donna di picche, Re di quadri";
// UTF-8, as taken() returns it: \xC3\xA8 is "è". The line breaks and the spaces before them belong
// to the value, which is compared whole.
constexpr const char* kMemo2 =
    "E adesso, pronuncia il nome della tua \r\ncarta.\r\nPer favore, non omettere di farlo, \xC3\xA8 \r\n"
    "molto importante. \r\nPoi premi il tasto Avanza";

int failures = 0;

// A failed check is counted and the run goes on. The text in `what` is built before the call even
// when the condition holds, so a describe() in it asks the program for its whole tree each time.
void check(bool condition, const std::string& what) {
    if (condition) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

// MSAA names a child by a VT_I4 VARIANT. CHILDID_SELF is 0 and stands for the object itself, so
// one call serves both the window and its children.
VARIANT child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes over the BSTR and frees it, so the caller must not use it again. A null one gives an empty
// string: a missing property and an empty one look the same to the checks.
std::string taken(BSTR text) {
    if (!text) return {};
    std::string utf8 = tk::unicode::wideToUtf8(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8;
}

struct Box {
    long left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

std::string text(const Box& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.width) +
           ", " + std::to_string(b.height) + ")";
}

// The client object of a window and what a reader asks of it.
class Reader {
public:
    // The object comes with a reference that the destructor releases. When the call fails object_
    // stays null, and the methods that ask the object would then go through a null pointer:
    // found() has to be asked first.
    explicit Reader(HWND window) : window_(window) {
        void* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible), &object)))
            object_ = static_cast<IAccessible*>(object);
    }
    ~Reader() {
        if (object_) object_->Release();
    }
    // Each Reader holds one COM reference; a copy would release it a second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool found() const { return object_ != nullptr; }

    // Asks the program anew at each call, so the list follows the page now shown. Only children
    // given as VT_I4 ids are kept; one that comes as an object of its own is left out.
    std::vector<long> children() const {
        long count = 0;
        object_->get_accChildCount(&count);
        std::vector<VARIANT> ids(static_cast<std::size_t>(count));
        long obtained = 0;
        if (count == 0 || FAILED(AccessibleChildren(object_, 0, count, ids.data(), &obtained))) return {};
        std::vector<long> out;
        // `obtained` can be smaller than `count` if children went away between the two calls.
        for (long i = 0; i < obtained; ++i) {
            if (ids[static_cast<std::size_t>(i)].vt == VT_I4)
                out.push_back(ids[static_cast<std::size_t>(i)].lVal);
            // Releases the reference a VARIANT holds when the child came as an object.
            VariantClear(&ids[static_cast<std::size_t>(i)]);
        }
        return out;
    }
    long role(long id) const { return number(&IAccessible::get_accRole, id); }
    // No state at all when the object gives none: a check for a state then fails.
    long state(long id) const {
        const long state = number(&IAccessible::get_accState, id);
        // -1 has every bit set, so without this `state & STATE_SYSTEM_FOCUSED` would be true for
        // an object that gave no state.
        return state == -1 ? 0 : state;
    }
    std::string name(long id) const { return string(&IAccessible::get_accName, id); }
    std::string value(long id) const { return string(&IAccessible::get_accValue, id); }
    std::string description(long id) const { return string(&IAccessible::get_accDescription, id); }
    std::string defaultAction(long id) const { return string(&IAccessible::get_accDefaultAction, id); }
    // In screen coordinates, as accLocation gives them; callers add or subtract the client's
    // origin to compare them with the layout.
    Box location(long id) const {
        Box b;
        object_->accLocation(&b.left, &b.top, &b.width, &b.height, child(id));
        return b;
    }
    // CHILDID_SELF means a point in the window but on no child, -1 a point outside or a failure.
    // For a point outside MSAA answers S_FALSE with VT_EMPTY, which SUCCEEDED lets through, so the
    // type has to be looked at too.
    long hitTest(long x, long y) const {
        VARIANT v;
        VariantInit(&v);
        return SUCCEEDED(object_->accHitTest(x, y, &v)) && v.vt == VT_I4 ? v.lVal : -1;
    }
    long focus() const {
        VARIANT v;
        VariantInit(&v);
        return SUCCEEDED(object_->get_accFocus(&v)) && v.vt == VT_I4 ? v.lVal : -1;
    }
    // The HRESULT is handed back as it is, because the checks tell one refusal from another:
    // E_INVALIDARG for an id that is no child, DISP_E_MEMBERNOTFOUND for a label.
    HRESULT press(long id) const { return object_->accDoDefaultAction(child(id)); }
    HRESULT takeFocus(long id) const { return object_->accSelect(SELFLAG_TAKEFOCUS, child(id)); }

    // The child of that role and name; -1 when there is none.
    long find(long role, const std::string& name) const {
        // The first match in the children's order wins: of the title page's two "Corvalina" labels
        // it is the upper entry in the list. The parameters hide the methods of the same names,
        // hence `this->`.
        for (long id : children())
            if (this->role(id) == role && this->name(id) == name) return id;
        return -1;
    }
    // One line per child: role, name, states, place relative to the client.
    std::string describe() const {
        // Taking the client's origin off each place makes the printed tree the same wherever the
        // window stands.
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        wchar_t roleText[64] = {};
        GetRoleTextW(static_cast<DWORD>(role(CHILDID_SELF)), roleText, 64);
        std::string out = tk::unicode::wideToUtf8(roleText) + " \"" + name(CHILDID_SELF) + "\"\n";
        for (long id : children()) {
            GetRoleTextW(static_cast<DWORD>(role(id)), roleText, 64);
            Box b = location(id);
            b.left -= origin.x;
            b.top -= origin.y;
            // A Windows long has 32 bits, so the longest text is "0xffffffff": 10 characters and
            // the terminator.
            char states[16];
            std::snprintf(states, sizeof states, "%#lx", state(id));
            out += "  " + std::to_string(id) + " " + tk::unicode::wideToUtf8(roleText) + " \"" + name(id) +
                   "\" state=" + states + " at " + text(b) + "\n";
        }
        return out;
    }
    // (role, name) of each child, in the order a reader meets them.
    std::vector<std::pair<long, std::string>> entries() const {
        // Leaves the ids out, so a page can be compared with a list written by hand whatever ids
        // the program gives.
        std::vector<std::pair<long, std::string>> out;
        for (long id : children()) out.emplace_back(role(id), name(id));
        return out;
    }

private:
    using NumberProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, VARIANT*);
    using StringProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

    // -1 when the object gives no number.
    long number(NumberProperty property, long id) const {
        // Success alone is not enough: MSAA may answer S_FALSE with VT_EMPTY, or give a role as a
        // string. Only a VT_I4 is read as a number.
        VARIANT v;
        VariantInit(&v);
        return SUCCEEDED((object_->*property)(child(id), &v)) && v.vt == VT_I4 ? v.lVal : -1;
    }
    std::string string(StringProperty property, long id) const {
        // The HRESULT is not needed: a property that is not given leaves this null, which taken()
        // turns into an empty string.
        BSTR s = nullptr;
        (object_->*property)(child(id), &s);
        return taken(s);
    }

    // Used only by describe(), to find the client's origin.
    HWND window_;
    IAccessible* object_ = nullptr;
};

// The WinEvents the program raised, taken while this program pumps its messages.
struct Told {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
// Needs no lock: an out-of-context hook calls back on the thread that set it, and only while that
// thread takes its messages, which here is in waitFor().
std::vector<Told> told;

void CALLBACK onWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG childId, DWORD, DWORD) {
    told.push_back({event, window, object, childId});
}

// Looks through all that was told since the last clear, so an event that came during an earlier
// wait still counts. Neither order nor repetition matters.
bool wasTold(DWORD event, HWND window, LONG childId) {
    for (const Told& t : told)
        if (t.event == event && t.window == window && t.object == OBJID_CLIENT && t.child == childId)
            return true;
    return false;
}

// Pumps messages (the hook's events come as messages) until `holds` or 10 s have passed.
bool waitFor(const std::function<bool()>& holds) {
    const DWORD end = GetTickCount() + 10000;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        // Asked after the queue is emptied and before the time is looked at, so it runs at least
        // once and sees the events already waiting. It is called again and again: a condition with
        // an effect repeats that effect until it holds.
        if (holds()) return true;
        // The signed difference survives the wrap of GetTickCount. Started at 0xFFFFFFF0, `end`
        // wraps to 9984; at 0xFFFFFFFF the difference is -9985 and the wait goes on, where a plain
        // `>=` would stop it at once.
        if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
        Sleep(20);
    }
}

// The first visible top-level window owned by `main`, or null. Owned windows that are hidden do
// not count, so null also tells that a box has closed.
HWND boxOf(HWND main) {
    struct Search {
        HWND main;
        HWND box;
    } search{main, nullptr};
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            auto* s = reinterpret_cast<Search*>(found);
            // TRUE goes on to the next window; the FALSE below ends the search.
            if (GetWindow(window, GW_OWNER) != s->main || !IsWindowVisible(window)) return TRUE;
            s->box = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// The steps depend on each other: each page is reached by the press before it, and the ids of
// Inizia and Avanza, found once, are used again on later pages.
void readTheTrick(HWND main) {
    Reader reader(main);
    check(reader.found(), "AccessibleObjectFromWindow gives the client's object");
    if (!reader.found()) return;

    // The first answer is already the program's description, not an empty window.
    const std::vector<std::pair<long, std::string>> titlePage{
        {ROLE_SYSTEM_STATICTEXT, "Corvalina"},
        {ROLE_SYSTEM_PUSHBUTTON, "Informazioni"},
        {ROLE_SYSTEM_STATICTEXT, "Corvalina"},
        {ROLE_SYSTEM_STATICTEXT, "Una produzione QUARZELLO SOFT"},
        {ROLE_SYSTEM_PUSHBUTTON, "Inizia"}};
    check(reader.entries() == titlePage, "the title page as the first answer:\n" + reader.describe());
    check(reader.role(CHILDID_SELF) == ROLE_SYSTEM_CLIENT, "the window is a client");
    check(reader.name(CHILDID_SELF) == "Corvalina By Orvo Quarzello Zelandri",
          "the window is named by its caption");

    // Places: the client's on the screen, the button's where the layout puts it.
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    RECT client{};
    GetClientRect(main, &client);
    // GetClientRect's left and top are zero, so right and bottom are the width and height.
    const Box clientBox{origin.x, origin.y, client.right, client.bottom};
    check(reader.location(CHILDID_SELF) == clientBox,
          "the window's place " + text(reader.location(CHILDID_SELF)) + " is its client " + text(clientBox));
    const long inizia = reader.find(ROLE_SYSTEM_PUSHBUTTON, "Inizia");
    const Box iniziaBox{origin.x + 231, origin.y + 304, 75, 25};
    check(reader.location(inizia) == iniziaBox, "Inizia's place " + text(reader.location(inizia)));
    // Inizia starts at (231, 304), so this point lies 9 across and 6 down inside it.
    check(reader.hitTest(origin.x + 240, origin.y + 310) == inizia, "the child at Inizia's place is Inizia");
    check(reader.hitTest(origin.x + 5, origin.y + 200) == CHILDID_SELF, "an empty place is the window's");

    const long states = reader.state(inizia);
    check((states & STATE_SYSTEM_FOCUSABLE) && (states & STATE_SYSTEM_FOCUSED) &&
              !(states & STATE_SYSTEM_UNAVAILABLE),
          "Inizia is focusable, focused and available: " + std::to_string(states));
    check(reader.focus() == inizia, "the focus is on Inizia");
    check(reader.state(reader.find(ROLE_SYSTEM_STATICTEXT, "Una produzione QUARZELLO SOFT")) &
              STATE_SYSTEM_READONLY,
          "a label is read-only");
    check(reader.defaultAction(inizia) == "Premi", "a button's default action is Premi");
    check(reader.press(reader.find(ROLE_SYSTEM_STATICTEXT, "Corvalina")) == DISP_E_MEMBERNOTFOUND,
          "a label has no default action");
    check(reader.press(9999) == E_INVALIDARG, "a child that is not there is not pressed");

    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    // Set only now, so what the title page raised on showing is not in `told`. The process id
    // keeps other programs' events out; thread 0 takes all the program's threads.
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onWinEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    check(hook != nullptr, "a WinEvent hook on the program");

    // The information box: a dialog with its text and a default OK; the main window takes no
    // press while it is open.
    check(reader.press(reader.find(ROLE_SYSTEM_PUSHBUTTON, "Informazioni")) == S_OK,
          "Informazioni can be pressed");
    HWND box = nullptr;
    // The condition stores the handle as it looks, so `box` stays null when the wait runs out and
    // the dialog's checks are skipped.
    check(waitFor([&] { return (box = boxOf(main)) != nullptr; }), "the information box shows");
    if (box) {
        // The box is a window of its own with its own client object and child ids.
        Reader dialog(box);
        check(dialog.found() && dialog.role(CHILDID_SELF) == ROLE_SYSTEM_DIALOG, "the box is a dialog");
        check(dialog.description(CHILDID_SELF) ==
                  "Codice realizzato da Dalmiro Zelandri da un idea di un altro.......",
              "the box's description is its message: " + dialog.description(CHILDID_SELF));
        const long ok = dialog.find(ROLE_SYSTEM_PUSHBUTTON, "OK");
        check(dialog.state(ok) & STATE_SYSTEM_DEFAULT, "OK is the default button");
        check(waitFor([&] { return wasTold(EVENT_SYSTEM_DIALOGSTART, box, CHILDID_SELF); }),
              "the box announced itself (EVENT_SYSTEM_DIALOGSTART)");
        check(reader.state(inizia) & STATE_SYSTEM_UNAVAILABLE, "Inizia is unavailable while the box is open");
        check(FAILED(reader.press(inizia)), "Inizia cannot be pressed while the box is open");
        check(dialog.press(ok) == S_OK, "OK can be pressed");
        check(waitFor([&] { return boxOf(main) == nullptr; }), "the box closes");
        // The event may arrive after the window has gone, so it gets its own wait. The old handle
        // serves only for comparison.
        check(waitFor([&] { return wasTold(EVENT_SYSTEM_DIALOGEND, box, CHILDID_SELF); }),
              "the box said it ended (EVENT_SYSTEM_DIALOGEND)");
    }

    // Page 1: the six cards.
    told.clear();
    // The condition itself presses: it is refused until the main window takes input again, and the
    // first S_OK ends the wait, so Inizia is pressed successfully just once. `told` was emptied
    // first, so the events below belong to this page change.
    check(waitFor([&] { return reader.press(inizia) == S_OK; }),
          "Inizia can be pressed once the box is gone");
    check(waitFor([&] { return reader.find(ROLE_SYSTEM_GRAPHIC, kSix) != -1; }), "page 1 with the six cards");
    const std::vector<std::pair<long, std::string>> page1{{ROLE_SYSTEM_STATICTEXT, "Corvalina"},
                                                          {ROLE_SYSTEM_PUSHBUTTON, "Informazioni"},
                                                          {ROLE_SYSTEM_TEXT, ""},
                                                          {ROLE_SYSTEM_GRAPHIC, kSix},
                                                          {ROLE_SYSTEM_PUSHBUTTON, "Avanza --->"}};
    check(reader.entries() == page1, "page 1:\n" + reader.describe());
    std::printf("Page 1:\n%s", reader.describe().c_str());
    const long image = reader.find(ROLE_SYSTEM_GRAPHIC, kSix);
    check(waitFor([&] { return wasTold(EVENT_OBJECT_SHOW, main, image); }),
          "the cards' picture was shown (EVENT_OBJECT_SHOW)");
    check(waitFor([&] { return wasTold(EVENT_OBJECT_HIDE, main, inizia); }),
          "Inizia was hidden (EVENT_OBJECT_HIDE)");
    check(reader.find(ROLE_SYSTEM_PUSHBUTTON, "Inizia") == -1, "a hidden button is not a child");
    // The id from the title page now gets the same answer as 9999 did: no such child.
    check(reader.press(inizia) == E_INVALIDARG, "a hidden button cannot be pressed");

    // Page 2: the request, its text as the box's value.
    const long avanza = reader.find(ROLE_SYSTEM_PUSHBUTTON, "Avanza --->");
    // The id found here is used on pages 2 and 3 as well, so the button has to keep it from page
    // to page.
    check(reader.press(avanza) == S_OK, "Avanza can be pressed on page 1");
    // A press takes the focus, as a click does, and readers are told where it went.
    check(waitFor([&] { return wasTold(EVENT_OBJECT_FOCUS, main, avanza); }),
          "the focus went to Avanza (EVENT_OBJECT_FOCUS)");
    long memo = -1;
    // Page 1 has a text box too, so the role does not tell the pages apart; the start of the value
    // does. The whole text is compared afterwards, so a wrong ending is printed instead of ending
    // in a timeout.
    check(waitFor([&] {
              for (long id : reader.children())
                  if (reader.role(id) == ROLE_SYSTEM_TEXT && reader.value(id).rfind("E adesso", 0) == 0)
                      memo = id;
              return memo != -1;
          }),
          "page 2 with the request");
    check(reader.value(memo) == kMemo2, "Memo2's value: " + reader.value(memo));

    // The focus in the text box: the system caret where the box draws its own, for magnifiers
    // to follow. (Wine's GetGUIThreadInfo calls any caret blinking, so that it is hidden is
    // not seen from here.)
    check(reader.takeFocus(memo) == S_OK, "Memo2 takes the focus");
    check(waitFor([&] { return wasTold(EVENT_OBJECT_FOCUS, main, memo); }), "the focus went to Memo2");
    check(reader.state(memo) & STATE_SYSTEM_FOCUSED, "Memo2 is focused");
    const DWORD thread = GetWindowThreadProcessId(main, nullptr);
    GUITHREADINFO caret{};
    // GetGUIThreadInfo fails unless the size is filled in.
    caret.cbSize = sizeof caret;
    check(waitFor([&] { return GetGUIThreadInfo(thread, &caret) && caret.hwndCaret == main; }),
          "the program's window owns the system caret");
    // rcCaret is relative to the client of the caret's window while location() is on the screen,
    // so the origin comes off first. It was read at the start and holds only while the window
    // stays where it was.
    Box memoBox = reader.location(memo);
    memoBox.left -= origin.x;
    memoBox.top -= origin.y;
    // The height above 8 keeps an empty rectangle from passing as a caret.
    check(caret.rcCaret.left >= memoBox.left && caret.rcCaret.right <= memoBox.left + memoBox.width &&
              caret.rcCaret.top >= memoBox.top && caret.rcCaret.bottom <= memoBox.top + memoBox.height &&
              caret.rcCaret.bottom - caret.rcCaret.top > 8,
          "the caret lies in Memo2 " + text(memoBox) + ": (" + std::to_string(caret.rcCaret.left) + ", " +
              std::to_string(caret.rcCaret.top) + ", " + std::to_string(caret.rcCaret.right) + ", " +
              std::to_string(caret.rcCaret.bottom) + ")");

    // Page 3: the five cards.
    check(reader.press(avanza) == S_OK, "Avanza can be pressed on page 2");
    // No card is shared with kSix, so page 1's picture cannot satisfy this wait.
    check(waitFor([&] { return reader.find(ROLE_SYSTEM_GRAPHIC, kFive) != -1; }),
          "page 3 with the five cards");
    std::printf("Page 3:\n%s", reader.describe().c_str());

    // The end of the trick: the program ends, which the caller sees.
    check(reader.press(avanza) == S_OK, "Avanza can be pressed on page 3");
    // Windows wants a hook taken off by the thread that set it, which this is.
    if (hook) UnhookWinEvent(hook);
}

}  // namespace

// Exit codes: 0 when all checks held, 1 when some failed, 2 for a wrong call.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_the_trick.exe <window handle>\n");
        return 2;
    }
    // Read in base 10: a handle written as 0x... would be read as 0.
    HWND main = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 10)));
    CoInitialize(nullptr);
    // The Readers live inside this call, so their COM references are released before
    // CoUninitialize.
    readTheTrick(main);
    CoUninitialize();
    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
