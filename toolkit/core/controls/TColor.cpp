/*
 * Converts to 0xRRGGBB by swapping the outer bytes, so 0x0000FF becomes 0xFF0000; a top byte of
 * 0xFF selects a system colour instead.
 */
#include "toolkit/core/controls/TColor.h"

#include "toolkit/graphics/SystemColors.h"

namespace tk {

gfx::Rgb colorToRgb(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u) return gfx::systemColor(static_cast<gfx::SystemColor>(bits & 0xFFu));
    return ((bits & 0xFFu) << 16) | (bits & 0xFF00u) | ((bits >> 16) & 0xFFu);
}

}  // namespace tk
