#pragma once

// The C++ source that carries a stored layout inside the executable: one function, possibly in a
// namespace, returning a span over a constant byte array.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace layoutc {

// "storedLayout" or "corvalina::ui::storedLayout": identifiers joined by "::".
bool isQualifiedFunctionName(std::string_view name);

// `functionName` must pass isQualifiedFunctionName. `sourceName` is named in the header comment.
std::string embeddedSource(std::span<const std::uint8_t> bytes, std::string_view functionName,
                           std::string_view sourceName);

}  // namespace layoutc
