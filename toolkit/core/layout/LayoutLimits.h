#pragma once

// Bounds shared by the text parser, the writer and the reader, so that whatever the writer accepts the
// reader reads back, and a corrupted stored layout can never make the reader recurse or loop without end.

#include <cstddef>

namespace tk::layout {

// Class, object, property and identifier names are stored with a one-byte length.
inline constexpr std::size_t kMaxNameLength = 255;
// A window and its controls are two levels; the margin leaves room for panels inside panels.
inline constexpr int kMaxObjectDepth = 32;
// Items of one string list, members of one set.
inline constexpr std::size_t kMaxListItems = 65536;

}  // namespace tk::layout
