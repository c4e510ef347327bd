#pragma once

#include <stdexcept>
#include <string>

namespace tk::gfx {

// Raised for any file a decoder cannot read; the message names the format and the field at fault.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tk::gfx
