#pragma once

#include <string>
#include <string_view>

namespace tk {

// What ends a folder's name in the path the system gives for the executable: the backslash
// on Windows; on Linux the slash, where a backslash is an ordinary character of a name.
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The default application title: the executable's file name up to its first full stop,
// every character after the first lower-cased. `executablePath` is UTF-8; the title is
// Windows-1252, with '?' for what that code page cannot spell.
std::string defaultApplicationTitle(std::string_view executablePath, char separator = kPathSeparator);

// What follows the path's last separator.
std::string_view fileNameOf(std::string_view path, char separator = kPathSeparator);

}  // namespace tk
