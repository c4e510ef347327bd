// On Windows the program's text is GDI's, in the system's own faces.

#include "toolkit/graphics/FontEngine.h"
#include "toolkit/graphics/gdi/GdiEngine.h"

namespace tk::gfx {

std::shared_ptr<FontEngine> openDefaultFontEngine() {
    return std::make_shared<GdiEngine>();
}

}  // namespace tk::gfx
