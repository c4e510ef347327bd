#pragma once

#include <string>
#include <string_view>

namespace tk {

// The default application title: the executable's file name up to its first full stop,
// every character after the first lower-cased. `executablePath` is UTF-8; the title is
// Windows-1252, with '?' for what that code page cannot spell. `separator` ends a folder's
// name in the path, as the platform says (a backslash is an ordinary character of a name
// on Linux).
std::string defaultApplicationTitle(std::string_view executablePath, char separator);

// What follows the path's last separator.
std::string_view fileNameOf(std::string_view path, char separator);

}  // namespace tk
