/*
 * Converts between UTF-8 and UTF-16 with the system's converters, calling each twice: once for the
 * length, once to fill a string of that size. Lengths are explicit, so embedded nulls survive.
 */
#include "toolkit/platform/win32/Utf16.h"

#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

std::wstring toUtf16(std::string_view utf8) {
    // The converter treats a length of zero as an error, so empty text returns early.
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), wide);
    return text;
}

std::string toUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = static_cast<int>(utf16.size());
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    const int narrow = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), narrow, nullptr, nullptr);
    return text;
}

}  // namespace tk::platform::win32
