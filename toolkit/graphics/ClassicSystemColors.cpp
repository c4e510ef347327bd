// Where the window system keeps no colour scheme (X11), the program has the classic one.

#include "toolkit/graphics/SystemColors.h"

namespace tk::gfx {

Rgb systemColor(SystemColor c) {
    return classicSystemColor(c);
}

}  // namespace tk::gfx
