#pragma once

#include <string>
#include <string_view>

namespace tk {

// The default application title: the executable's file name up to its first full stop,
// every character after the first lower-cased. `executablePath` is UTF-8; the title is
// Windows-1252, with '?' for what that code page cannot spell.
std::string defaultApplicationTitle(std::string_view executablePath);

}  // namespace tk
