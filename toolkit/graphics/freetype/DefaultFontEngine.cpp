// On Linux the program's text is FreeType's, with faces that fontconfig finds.

#include "toolkit/graphics/FontEngine.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"

namespace tk::gfx {

std::shared_ptr<FontEngine> openDefaultFontEngine() {
    return std::make_shared<FreeTypeEngine>();
}

}  // namespace tk::gfx
