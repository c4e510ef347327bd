#pragma once

// The bytes of a Picture.Data value: the graphic class tag as a short string ("TBitmap"), the picture
// file's byte count as 32-bit little-endian, then the file itself (a BMP file for TBitmap).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tk::layout {

inline constexpr std::string_view kBitmapClassTag = "TBitmap";
// The whole value, tag and count included, must have a 32-bit byte count.
inline constexpr std::size_t kMaxPictureFileSize = 0xFFFFFFFFu - 1 - kBitmapClassTag.size() - 4;

// The value for a BMP file; the caller has checked the size against kMaxPictureFileSize.
std::vector<std::uint8_t> bitmapPictureValue(std::span<const std::uint8_t> bmpFile);

// The BMP file inside a Picture.Data value. Throws LayoutError naming `owner` ("Image1") and the fault:
// another tag, a count that does not match the bytes, a file that does not start with "BM".
std::span<const std::uint8_t> bmpFileOfPictureValue(std::span<const std::uint8_t> value,
                                                    std::string_view owner);

}  // namespace tk::layout
