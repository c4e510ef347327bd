// On Windows the colours are the user's: the scheme of the desktop, high contrast included.

#include <windows.h>

#include "toolkit/graphics/SystemColors.h"

namespace tk::gfx {

Rgb systemColor(SystemColor c) {
    // The classic table knows which indices the system defines; its colour is not used.
    classicSystemColor(c);
    const COLORREF bgr = GetSysColor(static_cast<int>(c));
    return (Rgb{GetRValue(bgr)} << 16) | (Rgb{GetGValue(bgr)} << 8) | Rgb{GetBValue(bgr)};
}

}  // namespace tk::gfx
