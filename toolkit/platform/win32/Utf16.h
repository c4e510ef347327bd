#pragma once

// Text at the Win32 edge: the W functions speak UTF-16, the program UTF-8.

#include <string>
#include <string_view>

namespace tk::platform::win32 {

// Ill-formed UTF-8 becomes U+FFFD, as the system converts it.
std::wstring toUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view utf16);

}  // namespace tk::platform::win32
