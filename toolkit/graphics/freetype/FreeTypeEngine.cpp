#include "toolkit/graphics/freetype/FreeTypeEngine.h"

#include "toolkit/graphics/freetype/FaceFinder.h"
#include "toolkit/graphics/freetype/FreeTypeFont.h"
#include "toolkit/graphics/freetype/FreeTypeLibrary.h"

namespace tk::gfx {

FreeTypeEngine::FreeTypeEngine() = default;

FreeTypeEngine::~FreeTypeEngine() = default;

std::shared_ptr<const Font> FreeTypeEngine::open(const FontSpec& fontSpec) {
    if (!finder_) {
        finder_ = std::make_unique<FaceFinder>();
        library_ = std::make_shared<const FreeTypeLibrary>();
    }
    return std::make_shared<const FreeTypeFont>(library_, finder_->find(fontSpec), fontSpec);
}

}  // namespace tk::gfx
