#pragma once

#include <cstdint>
#include <span>

namespace Unit1 {

// The stored layout of TForm1, generated from Unit1.layout at build time.
std::span<const std::uint8_t> storedLayout();

}  // namespace Unit1
