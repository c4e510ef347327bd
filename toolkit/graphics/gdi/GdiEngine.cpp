#include "toolkit/graphics/gdi/GdiEngine.h"

#include "toolkit/graphics/gdi/GdiFont.h"

namespace tk::gfx {

// GDI keeps no state a font needs beyond its own handles, so each font stands alone and
// outlives the engine by nature.
std::shared_ptr<const Font> GdiEngine::open(const FontSpec& fontSpec) {
    return std::make_shared<const GdiFont>(fontSpec);
}

}  // namespace tk::gfx
