#pragma once

// The clipboard as CF_UNICODETEXT. The program speaks UTF-8 with LF line ends, as the X11
// clipboard does; Windows' clipboard text is UTF-16 with CR LF. The conversion happens
// here, at the edge, so that the core sees the same text on both systems.

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

// Every LF not already after a CR becomes CR LF.
std::wstring toClipboardLineEnds(std::wstring_view text);
// Every CR LF becomes LF.
std::wstring fromClipboardLineEnds(std::wstring_view text);

// `owner` is the window that owns what is put there. Another program holding the
// clipboard open for longer than a moment leaves it as it is.
void writeClipboardText(HWND owner, std::string_view utf8);
std::optional<std::string> readClipboardText(HWND owner);

}  // namespace tk::platform::win32
