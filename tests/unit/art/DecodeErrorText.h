#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "toolkit/graphics/codecs/DecodeError.h"

namespace art_test {

// The message of the DecodeError that decoding the bytes raises, or a note that none was raised.
template <typename Decode>
std::string decodeErrorOf(Decode decode, std::span<const std::uint8_t> bytes) {
    try {
        decode(bytes);
    } catch (const tk::gfx::DecodeError& e) {
        return e.what();
    }
    return "(decoded without an error)";
}

}  // namespace art_test
