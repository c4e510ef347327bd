// The platform contract on Win32, run under Wine: input by SendInput, which the window
// system turns into real input, and the screen read back through the screen's own DC.
// Then what only Windows has: the taskbar entry and the clipboard's line ends.

#include <algorithm>
#include <array>
#include <cstring>

#include "tests/conformance/PlatformContract.h"
#include "toolkit/platform/win32/Clipboard.h"
#include "toolkit/platform/win32/Density.h"
#include "toolkit/platform/win32/Win32Platform.h"
#include "toolkit/platform/win32/Win32Window.h"
#include "toolkit/platform/win32/Windows.h"
#include "toolkit/unicode/Utf16.h"

namespace conformance {
namespace {

namespace p = tk::platform;

HWND handleOf(p::Window& window) {
    return static_cast<p::win32::Win32Window&>(window).handle();
}

void send(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> events(inputs);
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

// A move to a point of the primary screen, in the 0..65535 units absolute moves take; rounded
// up, as the system rounds them down.
INPUT pointerMove(POINT screen) {
    const auto units = [](LONG pixel, int extent) {
        return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
    };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = units(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = units(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// A button going down or up where the pointer is. A press carries its place, as a mouse's
// own report does: Wine's X11 driver may otherwise press where its pointer was a moment
// ago. A release does not: with a place it would be a move as well, seen while the button
// is still held.
INPUT mouseButton(POINT screen, DWORD flags) {
    INPUT input = pointerMove(screen);
    input.mi.dwFlags = (flags & MOUSEEVENTF_LEFTDOWN) ? input.mi.dwFlags | flags : flags;
    return input;
}

INPUT virtualKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT unicodeUnit(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// The keys the suite names by their X11 names that type no character.
WORD namedVirtualKey(const std::string& name) {
    static const std::array<std::pair<const char*, WORD>, 6> keys{{
        {"Return", VK_RETURN},
        {"Escape", VK_ESCAPE},
        {"BackSpace", VK_BACK},
        {"Tab", VK_TAB},
        {"Delete", VK_DELETE},
        {"space", VK_SPACE},
    }};
    for (const auto& [keyName, key] : keys)
        if (name == keyName) return key;
    return 0;
}

std::wstring rawClipboard() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"(not open)";
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

// Another program's side of the clipboard.
void putRawClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) throw std::runtime_error("the clipboard would not open");
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

class Win32Driver final : public BackendDriver {
public:
    Win32Driver() : platform_(p::openWin32Platform()) {}

    p::Platform& platform() override { return *platform_; }

    void waitUntilShown(p::Window& window) override {
        HWND handle = handleOf(window);
        if (!pumpUntil([&] { return IsWindowVisible(handle) && GetForegroundWindow() == handle; }))
            throw std::runtime_error("the window never became the active one");
        // Its first WM_PAINT is taken before anything is read off the screen.
        pumpUntil([&] { return !GetUpdateRect(handle, nullptr, FALSE); });
    }

    bool pumpUntil(const std::function<bool()>& done) override {
        return waitForEventsUntil(*platform_, [&] {
            // A held key comes again as the keyboard repeats it: down after down.
            if (heldKey_) send({virtualKey(heldKey_, false)});
            return done();
        });
    }

    void click(p::Window& window, tk::gfx::Point at) override {
        pointerTo(window, at);
        send({mouseButton(pointer_, MOUSEEVENTF_LEFTDOWN), mouseButton(pointer_, MOUSEEVENTF_LEFTUP)});
    }
    // By input like the buttons', not SetCursorPos: the move then comes in order with them.
    // Wine's desktop learns where the pointer is a moment later; a person's next action comes
    // after the pointer got there.
    void pointerTo(p::Window& window, tk::gfx::Point at) override {
        POINT screen{at.x, at.y};
        ClientToScreen(handleOf(window), &screen);
        pointer_ = screen;
        send({pointerMove(screen)});
        const auto arrived = [&] {
            POINT now{};
            return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
        };
        pumpUntil(arrived);
        letTheDesktopCatchUp();
        pumpUntil(arrived);
    }
    void leftButton(p::Window&, bool down) override {
        send({mouseButton(pointer_, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)});
    }
    void letTimePass(std::chrono::milliseconds time) override { Sleep(static_cast<DWORD>(time.count())); }

    void type(p::Window&, const TypedKey& key) override {
        if (const WORD named = namedVirtualKey(key.name)) {
            send({virtualKey(named, false), virtualKey(named, true)});
            return;
        }
        // A letter of the keyboard by its key; anything else as the character itself, as
        // an input method or the on-screen keyboard would type it.
        const std::wstring text = tk::unicode::utf8ToWide(key.text);
        const SHORT scan = text.size() == 1 ? VkKeyScanW(text[0]) : -1;
        if (scan != -1 && HIBYTE(scan) == 0) {
            send({virtualKey(LOBYTE(scan), false), virtualKey(LOBYTE(scan), true)});
            return;
        }
        for (const wchar_t unit : text) send({unicodeUnit(unit, false), unicodeUnit(unit, true)});
    }
    void keyDown(p::Window&, const TypedKey& key) override {
        heldKey_ = namedVirtualKey(key.name);
        send({virtualKey(heldKey_, false)});
    }
    void keyUp(p::Window&, const TypedKey& key) override {
        heldKey_ = 0;
        send({virtualKey(namedVirtualKey(key.name), true)});
    }

    void closeButton(p::Window& window) override {
        HWND handle = handleOf(window);
        if (!IsWindowEnabled(handle)) {
            // A disabled window's own button does nothing; its taskbar entry's Close still
            // reaches the program, and that is what the taskbar sends.
            PostMessageW(GetWindow(handle, GW_OWNER), WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        const POINT button = closeButtonOf(handle);
        SetCursorPos(button.x, button.y);
        send({mouseButton(button, MOUSEEVENTF_LEFTDOWN), mouseButton(button, MOUSEEVENTF_LEFTUP)});
    }

    // Only the thread that made a window can destroy it on Windows, so "others" here is
    // other code of the program's own thread.
    void destroyedByOthers(p::Window& window) override { DestroyWindow(handleOf(window)); }

    void resizeClient(p::Window& window, tk::gfx::Size client) override {
        HWND handle = handleOf(window);
        RECT outer{0, 0, client.width, client.height};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE)));
        SetWindowPos(handle, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    tk::gfx::Rgb screenPixel(p::Window& window, tk::gfx::Point at) override {
        POINT screen{at.x, at.y};
        ClientToScreen(handleOf(window), &screen);
        HDC dc = GetDC(nullptr);
        const COLORREF colour = GetPixel(dc, screen.x, screen.y);
        ReleaseDC(nullptr, dc);
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }
    std::string captionOf(p::Window& window) override {
        wchar_t caption[512] = {};
        GetWindowTextW(handleOf(window), caption, 512);
        return tk::unicode::wideToUtf8(caption);
    }
    std::optional<std::string> clipboardAsOthersSeeIt() override {
        return tk::unicode::wideToUtf8(p::win32::fromClipboardLineEnds(rawClipboard()));
    }
    void putOnClipboardAsOthers(const std::string& utf8) override {
        putRawClipboard(p::win32::toClipboardLineEnds(tk::unicode::utf8ToWide(utf8)));
    }
    // The window system is part of the session the program runs in: nothing takes it away
    // while the program runs, and the session's end reaches the program as WM_ENDSESSION
    // (Win32Backend.TheTaskbarEntrysCloseAndTheSessionsEndCloseTheMainWindow).
    std::optional<std::string> loseWindowSystem() override { return std::nullopt; }
    // Windows draws the frame itself and knows its size when it makes the window.
    bool framesComeLate() override { return false; }
    void giveFrame(p::Window&, Frame) override {}

private:
    // Wine's desktop, a process of its own, hears the X pointer cross its window at every
    // move and makes each crossing a pointer move of its own: on a loaded machine it reads
    // them late and puts the pointer back where it was a moment before. Its thread reads the
    // X server each time it goes back to waiting: two messages to the desktop window, a moment
    // apart, let it read them before the next action.
    static void letTheDesktopCatchUp() {
        for (int i = 0; i < 2; ++i) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            Sleep(5);
        }
    }

    // Where the frame's close button is: found by asking the window, along its caption.
    static POINT closeButtonOf(HWND handle) {
        RECT outer{};
        GetWindowRect(handle, &outer);
        const int y = outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = outer.right - 1; x > outer.left; --x)
            if (SendMessageW(handle, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
                return {x - GetSystemMetrics(SM_CXSIZE) / 3, y};
        throw std::runtime_error("the window has no close button");
    }

    std::unique_ptr<p::Platform> platform_;
    POINT pointer_{};  // where pointerTo put the pointer, on the screen
    WORD heldKey_ = 0;
};

INSTANTIATE_TEST_SUITE_P(UnderWine, PlatformContract,
                         ::testing::Values(Backend{"Win32", [] { return std::make_unique<Win32Driver>(); }}),
                         backendName);

// What only Windows has, on the same driver.
class Win32Backend : public ::testing::Test {
protected:
    p::Window& create(p::WindowId id, const std::string& caption) {
        p::WindowOptions options;
        options.id = id;
        options.caption = caption;
        options.applicationTitle = "Trucco";
        options.executableName = "TRUCCO.EXE";
        options.outerBounds = {100, 80, 300, 200};
        options.icon = &icon;
        windows.push_back(driver.platform().createWindow(options, sink));
        return *windows.back();
    }
    p::Window& createBox(p::Window& owner) {
        p::WindowOptions options;
        options.id = 2;
        options.caption = "Trucco";
        options.dialog = true;
        options.dialogClientSize = {120, 60};
        options.transientFor = &owner;
        windows.push_back(driver.platform().createWindow(options, sink));
        return *windows.back();
    }
    p::Window& show(p::Window& window) {
        window.show();
        driver.waitUntilShown(window);
        return window;
    }

    p::Icon icon{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFFC00000)};
    Win32Driver driver;
    RecordingSink sink;
    std::vector<std::unique_ptr<p::Window>> windows;
};

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The windows of this program the taskbar lists: shown, unowned, not tool windows.
std::vector<HWND> taskbarEntries() {
    std::vector<HWND> entries;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
                !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&entries));
    return entries;
}

TEST_F(Win32Backend, OneTaskbarEntryShowsTheApplicationTitleAndIconNeverTheCaption) {
    p::Window& main = show(create(1, "Corvalina By Orvo Quarzello Zelandri"));
    main.setInputEnabled(false);
    show(createBox(main));
    const std::vector<HWND> entries = taskbarEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(textOf(entries[0]), L"Trucco");
    EXPECT_NE(SendMessageW(entries[0], WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(GetWindow(handleOf(main), GW_OWNER), entries[0]);
    EXPECT_EQ(textOf(handleOf(main)), L"Corvalina By Orvo Quarzello Zelandri");
    EXPECT_NE(SendMessageW(handleOf(main), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(Win32Backend, TheTaskbarEntrysCloseAndTheSessionsEndCloseTheMainWindow) {
    p::Window& main = show(create(1, "Finestra"));
    HWND entry = GetWindow(handleOf(main), GW_OWNER);
    PostMessageW(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<p::CloseRequested>(1); }));
    sink.events.clear();
    // What Windows sends at log-off or shut-down.
    EXPECT_TRUE(SendMessageW(handleOf(main), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    SendMessageW(handleOf(main), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(sink.of<p::CloseRequested>(1).size(), 1u);
    EXPECT_TRUE(IsWindowVisible(handleOf(main)));  // closing is the program's decision
}

TEST_F(Win32Backend, AltF4AsksToCloseAndEscapeIsOnlyAKey) {
    p::Window& main = show(create(1, "Finestra"));
    send({virtualKey(VK_ESCAPE, false), virtualKey(VK_ESCAPE, true)});
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<p::KeyReleased>(1); }));
    EXPECT_FALSE(sink.saw<p::CloseRequested>(1));
    send({virtualKey(VK_MENU, false), virtualKey(VK_F4, false), virtualKey(VK_F4, true),
          virtualKey(VK_MENU, true)});
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<p::CloseRequested>(1); }));
    EXPECT_TRUE(IsWindowVisible(handleOf(main)));
}

TEST_F(Win32Backend, MinimizingTheMainWindowMinimizesTheProgramsEntry) {
    p::Window& main = show(create(1, "Finestra"));
    const tk::gfx::Size client = main.clientSize();
    HWND entry = GetWindow(handleOf(main), GW_OWNER);
    SendMessageW(handleOf(main), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(driver.pumpUntil([&] { return IsIconic(entry) && !IsWindowVisible(handleOf(main)); }));
    PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);  // a click on the taskbar entry
    ASSERT_TRUE(driver.pumpUntil([&] { return IsWindowVisible(handleOf(main)) != FALSE; }));
    // Being an icon for a while is no change of size to the program.
    EXPECT_EQ(main.clientSize(), client);
    EXPECT_FALSE(sink.saw<p::ClientResized>(1));
}

TEST_F(Win32Backend, ANewDensityIsReportedWithTheBoxWindowsProposes) {
    p::Window& main = show(create(1, "Finestra"));
    // Where the system knows no density per window, the window has the screen's.
    EXPECT_EQ(main.pixelsPerInch(), driver.platform().pixelsPerInch());
    // What Windows sends when the window reaches a monitor of 144 dots per inch.
    RECT proposed{150, 120, 600, 420};
    SendMessageW(handleOf(main), p::win32::kDensityChangedMessage, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&proposed));
    const auto changes = sink.of<p::DensityChanged>(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].pixelsPerInch, 144);
    EXPECT_EQ(changes[0].suggestedOuter, (tk::gfx::Rect{150, 120, 450, 300}));
    EXPECT_EQ(main.pixelsPerInch(), 144);
    // The window takes the box when the program asks, not before: the content comes first.
    main.setOuterBounds(*changes[0].suggestedOuter);
    EXPECT_EQ(main.outerBounds(), (tk::gfx::Rect{150, 120, 450, 300}));
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<p::ClientResized>(1); }));
    EXPECT_EQ(sink.of<p::ClientResized>(1).back().size, main.clientSize());
}

// Windows' clipboard text ends lines with CR LF; the program sees LF, as on X11.
TEST_F(Win32Backend, ClipboardLineEndsAreCrLfOnWindowsAndLfInTheProgram) {
    driver.platform().setClipboardText("uno\ndue\n\ntre \xe2\x82\xac");
    EXPECT_EQ(rawClipboard(), L"uno\r\ndue\r\n\r\ntre \u20ac");
    putRawClipboard(L"x\r\ny\rz\n");
    create(1, "Trucco").requestClipboardText();
    ASSERT_TRUE(driver.pumpUntil([&] { return sink.saw<p::ClipboardTextArrived>(1); }));
    EXPECT_EQ(sink.of<p::ClipboardTextArrived>(1).front().utf8, "x\ny\rz\n");
}

}  // namespace
}  // namespace conformance
