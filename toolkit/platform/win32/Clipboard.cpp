#include "toolkit/platform/win32/Clipboard.h"

#include <cstring>

#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {
namespace {

// Open between another program's OpenClipboard and CloseClipboard, the clipboard is theirs
// for a moment; this is how long we wait for it.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 10;

class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) {
        for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) Sleep(kOpenRetryMs);
        }
    }
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

std::wstring toClipboardLineEnds(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

std::wstring fromClipboardLineEnds(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
    return out;
}

void writeClipboardText(HWND owner, std::string_view utf8) {
    const std::wstring text = toClipboardLineEnds(unicode::utf8ToWide(utf8));
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    OpenClipboardScope clipboard(owner);
    // Once SetClipboardData takes the memory, it is the system's.
    if (!clipboard || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
}

std::optional<std::string> readClipboardText(HWND owner) {
    OpenClipboardScope clipboard(owner);
    if (!clipboard) return std::nullopt;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory) return std::nullopt;
    const auto* units = static_cast<const wchar_t*>(GlobalLock(memory));
    if (!units) return std::nullopt;
    // The text ends at its terminator, or at the end of its memory when another program left it out.
    const std::size_t capacity = GlobalSize(memory) / sizeof(wchar_t);
    const std::wstring_view text(units, wcsnlen(units, capacity));
    std::string utf8 = unicode::wideToUtf8(fromClipboardLineEnds(text));
    GlobalUnlock(memory);
    return utf8;
}

}  // namespace tk::platform::win32
