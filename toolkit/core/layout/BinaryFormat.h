#pragma once

// Codes of the stored layout's value types (see LayoutBinary.h).

#include <cstdint>
#include <string_view>

namespace tk::layout {

inline constexpr std::string_view kLayoutSignature = "TPF0";

enum class ValueType : std::uint8_t {
    Null = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    String = 6,
    Identifier = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LongString = 12,
};

}  // namespace tk::layout
