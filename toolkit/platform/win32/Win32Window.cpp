#include "toolkit/platform/win32/Win32Window.h"

#include <algorithm>
#include <string>

#include "toolkit/platform/win32/Clipboard.h"
#include "toolkit/platform/win32/Density.h"
#include "toolkit/platform/win32/Keyboard.h"
#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {
namespace {

// The system's sizeable frame with its three buttons.
constexpr DWORD kOrdinaryStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// A fixed frame with a close button and no icon, as the system's own boxes have.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExtendedStyle = WS_EX_DLGMODALFRAME;

gfx::Size clientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

gfx::Point pointOf(LPARAM lParam) {
    // Signed: a drag that leaves the window goes negative.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

unsigned mouseModifiers(WPARAM wParam) {
    unsigned modifiers = NoModifier;
    if (wParam & MK_SHIFT) modifiers |= Shift;
    if (wParam & MK_CONTROL) modifiers |= Ctrl;
    if (GetKeyState(VK_MENU) & 0x8000) modifiers |= Alt;
    return modifiers;
}

MouseButton buttonOf(UINT message) {
    switch (message) {
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return MouseButton::Middle;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return MouseButton::Right;
        default:
            return MouseButton::Left;
    }
}

MouseButton heldButton(WPARAM wParam) {
    if (wParam & MK_LBUTTON) return MouseButton::Left;
    if (wParam & MK_MBUTTON) return MouseButton::Middle;
    return MouseButton::Right;
}

// The characters TranslateMessage made of the key just taken: they wait in the queue right
// behind it (two for a character beyond the 16-bit range).
std::wstring charactersOfKey(HWND window) {
    std::wstring units;
    MSG next;
    while (PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_REMOVE))
        units += static_cast<wchar_t>(next.wParam);
    return units;
}

void dropWaitingInput(HWND window) {
    MSG message;
    while (PeekMessageW(&message, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_QS_INPUT)) {
    }
    while (PeekMessageW(&message, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_QS_INPUT)) {
    }
}

}  // namespace

Win32Window::Win32Window(const Platform& platform, const WindowOptions& options, EventSink& events,
                         WindowShared& shared)
    : platform_(platform),
      events_(events),
      shared_(shared),
      reportedAs_(options.id),
      dialog_(options.dialog),
      icon_(options.icon),
      reader_(shared, *this, options.dialog) {
    const std::wstring caption = unicode::utf8ToWide(options.caption);
    WindowTraits traits;
    traits.caption = &caption;
    if (dialog_) {
        traits.dialog = true;
        traits.style = kDialogStyle;
        traits.extendedStyle = kDialogExtendedStyle;
        const gfx::Size client{std::max(1, options.dialogClientSize.width),
                               std::max(1, options.dialogClientSize.height)};
        traits.outer = {0, 0, client.width, client.height};
        AdjustWindowRectEx(&traits.outer, traits.style, FALSE, traits.extendedStyle);
        OffsetRect(&traits.outer, -traits.outer.left, -traits.outer.top);
        if (options.transientFor) traits.owner = static_cast<Win32Window*>(options.transientFor)->handle();
    } else {
        taskbar_ = std::make_unique<TaskbarEntry>(static_cast<TaskbarEntry::Owner&>(*this),
                                                  options.applicationTitle, icon_);
        traits.style = kOrdinaryStyle;
        const gfx::Rect& outer = options.outerBounds;
        traits.outer = {outer.left, outer.top, outer.left + outer.width, outer.top + outer.height};
        traits.owner = taskbar_->handle();
    }
    owner_ = traits.owner;
    window_ = createWindow(traits, *this);
    // A box shows no icon in its caption, as the system's own boxes.
    if (!dialog_) icon_.applyTo(window_);
    clientSize_ = clientSizeOf(window_);
    pixelsPerInch_ = windowDensity(window_);
}

Win32Window::~Win32Window() {
    if (!window_) return;
    reader_.windowGoing();
    forget(window_);
    destroying_ = true;
    // The box going away gives the activation back to the window that opened it.
    if (dialog_ && GetActiveWindow() == window_ && owner_ && IsWindowEnabled(owner_)) SetActiveWindow(owner_);
    DestroyWindow(window_);
}

void Win32Window::setCaption(const std::string& utf8) {
    if (window_) SetWindowTextW(window_, unicode::utf8ToWide(utf8).c_str());
}

void Win32Window::moveTo(gfx::Point outerTopLeft) {
    if (window_)
        SetWindowPos(window_, nullptr, outerTopLeft.x, outerTopLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::setOuterBounds(gfx::Rect outer) {
    if (window_)
        SetWindowPos(window_, nullptr, outer.left, outer.top, outer.width, outer.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::place(const Placement& intent) {
    if (!window_) return;
    std::optional<gfx::Rect> owner;
    // An ordinary window's owner is its hidden taskbar entry, no window to centre on.
    if (RECT box{}; dialog_ && owner_ && GetWindowRect(owner_, &box))
        owner = gfx::Rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    const gfx::Rect outer = *outerBounds();
    if (const auto at = placedAt(intent, {outer.width, outer.height}, platform_.desktopSize(), owner))
        moveTo(*at);
}

std::optional<gfx::Rect> Win32Window::outerBounds() const {
    // Windows always tells where a window is, frame included.
    RECT outer{};
    if (window_) GetWindowRect(window_, &outer);
    return gfx::Rect{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void Win32Window::show() {
    if (!window_) return;
    if (taskbar_) taskbar_->show();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

void Win32Window::hide() {
    if (!window_) return;
    const bool wasActive = GetActiveWindow() == window_;
    ShowWindow(window_, SW_HIDE);
    if (taskbar_) taskbar_->hide();
    // A hidden box passes the activation to the window that opened it, not to whoever is next.
    if (wasActive && dialog_ && owner_ && IsWindowEnabled(owner_) && IsWindowVisible(owner_))
        SetActiveWindow(owner_);
}

void Win32Window::setInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    if (!window_) return;
    // Input made while the window was disabled is not the window's, even when it is still
    // waiting in the queue (the system decides when it is taken): it goes first.
    if (enabled) dropWaitingInput(window_);
    EnableWindow(window_, enabled ? TRUE : FALSE);
}

void Win32Window::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    if (window_) image_.present(window_, canvas, area, placement);
}

HWND Win32Window::windowToActivate() const {
    if (!window_ || !IsWindowVisible(window_)) return nullptr;
    // While a box is open the main window takes no input: the box takes the activation.
    HWND popup = GetLastActivePopup(window_);
    return popup && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : window_;
}

void Win32Window::requestClipboardText() {
    if (window_) report(ClipboardTextArrived{readClipboardText(window_)});
}

void Win32Window::report(EventData event) {
    events_.push({reportedAs_, std::move(event)});
    ++shared_.pushed;
}

bool Win32Window::act(const AccessibleAction& action) {
    // A disabled window reports no input, a reader's no more than the user's.
    if (!window_ || !inputEnabled_) return false;
    report(action);
    return true;
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until CreateWindowEx has returned the window is not the program's yet.
    if (!window_) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEMOVE:
            return onMouse(message, wParam, lParam);
        case WM_KEYDOWN:
        case WM_KEYUP:
            return onKey(message, wParam);
        case WM_CHAR:
            // Text that came without a key of ours (another program's WM_CHAR).
            if (inputEnabled_) {
                const std::string text = typedText(std::wstring(1, static_cast<wchar_t>(wParam)));
                if (!text.empty()) report(KeyPressed{{Key::None, heldModifiers(), text}});
            }
            return 0;
        case WM_ACTIVATE:
            onActivate(wParam);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SIZE:
            return onSize(wParam, lParam);
        case WM_PAINT:
            return onPaint();
        case kDensityChangedMessage:
            return onDensityChanged(wParam, lParam);
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills what the canvas does not cover; nothing is erased first
        case WM_CLOSE:
            // Closing is reported even while input is disabled: the program decides what it means.
            report(CloseRequested{});
            return 0;
        case WM_SYSCOMMAND:
            // A window owned by its taskbar entry minimizes as the entry, as one program.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && taskbar_) {
                taskbar_->minimize();
                return 0;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            // A new colour scheme (high contrast too) or message font: painted anew with it.
            report(AppearanceChanged{});
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_GETOBJECT:
            if (const auto answer = reader_.answer(wParam, lParam)) return *answer;
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // Logging off or shutting down Windows closes the program as its close button does.
            if (wParam) report(CloseRequested{});
            return 0;
        case WM_DESTROY:
            if (!destroying_) onDestroyedFromElsewhere();
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT Win32Window::onMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!inputEnabled_) return 0;
    MouseEvent mouse{pointOf(lParam), buttonOf(message), mouseModifiers(wParam),
                     static_cast<std::uint32_t>(GetMessageTime())};
    switch (message) {
        case WM_MOUSEMOVE:
            if (!(wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON))) return 0;  // only drags matter
            mouse.button = heldButton(wParam);
            report(MouseMoved{mouse});
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // The release comes back here even when it happens outside the window.
            SetCapture(window_);
            report(MousePressed{mouse});
            return 0;
        default:
            if (!(wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON))) ReleaseCapture();
            report(MouseReleased{mouse});
            return 0;
    }
}

LRESULT Win32Window::onKey(UINT message, WPARAM wParam) {
    const Key key = keyFromVirtualKey(static_cast<unsigned>(wParam));
    if (message == WM_KEYUP) {
        if (inputEnabled_) report(KeyReleased{{key, heldModifiers(), {}}});
        return 0;
    }
    const std::string text = typedText(charactersOfKey(window_));
    if (inputEnabled_) report(KeyPressed{{key, heldModifiers(), text}});
    return 0;
}

LRESULT Win32Window::onActivate(WPARAM wParam) {
    const bool nowActive = LOWORD(wParam) != WA_INACTIVE;
    if (nowActive == active_) return 0;
    active_ = nowActive;
    if (nowActive)
        report(Activated{});
    else
        report(Deactivated{});
    return 0;
}

LRESULT Win32Window::onSize(WPARAM wParam, LPARAM lParam) {
    if (wParam == SIZE_MINIMIZED) return 0;  // the program keeps its size while it is an icon
    const gfx::Size size{LOWORD(lParam), HIWORD(lParam)};
    if (size == clientSize_) return 0;
    clientSize_ = size;
    report(ClientResized{size});
    return 0;
}

LRESULT Win32Window::onDensityChanged(WPARAM wParam, LPARAM lParam) {
    // The caption and frame the system scales itself; the content is the program's to fit,
    // and the box it proposes keeps the window the same size to the eye.
    pixelsPerInch_ = HIWORD(wParam);
    std::optional<gfx::Rect> suggested;
    if (const auto* box = reinterpret_cast<const RECT*>(lParam))
        suggested = gfx::Rect{box->left, box->top, box->right - box->left, box->bottom - box->top};
    report(DensityChanged{pixelsPerInch_, suggested});
    return 0;
}

LRESULT Win32Window::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    image_.paint(dc, paint.rcPaint);
    EndPaint(window_, &paint);
    return 0;
}

void Win32Window::onDestroyedFromElsewhere() {
    // Windows destroys what a destroyed window owned: to the program, a window gone is a
    // window closed, and its handle is no longer ours to use.
    reader_.windowGoing();
    forget(window_);
    window_ = nullptr;
    if (taskbar_) taskbar_->hide();
    report(CloseRequested{});
}

}  // namespace tk::platform::win32
