#pragma once

// The stored layout: the binary form that is embedded in the executable and read once when the window
// is created.
//
//   "TPF0", then one object:
//   object   := class name, object name (short strings), properties, 0, child objects, 0
//   property := name (short string), value-type byte, value
//   values   :  1 list of strings ended by 0 | 2/3/4 int8/16/32 | 6 short string | 12 long string
//               7 identifier | 8 false | 9 true | 10 binary (32-bit count, bytes)
//               11 set (identifiers ended by an empty one)
// A short string is one length byte and the bytes; every number is little-endian.
//
// readLayoutBinary faces whatever bytes the executable carries: it checks every length against the
// bytes left and names the exact byte and property at fault.

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/core/layout/LayoutTree.h"

namespace tk::layout {

// Throws LayoutError for a tree the stored form cannot hold: an empty class or property name, a name
// longer than 255 bytes, objects nested too deep, too many list items.
std::vector<std::uint8_t> writeLayoutBinary(const ObjectNode& root);

enum class BinaryValues {
    Copied,    // the tree owns every byte
    Borrowed,  // binary values point into `bytes`, which must outlive the tree
};

// Throws LayoutError "stored layout: ..." for a missing, truncated or malformed layout.
ObjectNode readLayoutBinary(std::span<const std::uint8_t> bytes, BinaryValues binaryValues = BinaryValues::Copied);

}  // namespace tk::layout
