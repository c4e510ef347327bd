#pragma once

// Readable GoogleTest output for layout values and trees, so that a failed comparison shows the values
// rather than raw object bytes.

#include <ostream>

#include "toolkit/core/layout/LayoutTree.h"

namespace tk::layout {

void PrintTo(const Value& value, std::ostream* out);
void PrintTo(const Property& property, std::ostream* out);
void PrintTo(const ObjectNode& node, std::ostream* out);

}  // namespace tk::layout
