#pragma once

// UTF-16, the text of the Win32 W functions and of GDI.

#include <string>
#include <string_view>

namespace tk::unicode {

// Each ill-formed UTF-8 sequence becomes one U+FFFD, as MultiByteToWideChar makes it.
std::u16string utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD, as WideCharToMultiByte makes it.
std::string utf16ToUtf8(std::u16string_view utf16);

#ifdef _WIN32
// The same for wchar_t, which holds UTF-16 on Windows.
std::wstring utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::wstring_view wide);
#endif

}  // namespace tk::unicode
