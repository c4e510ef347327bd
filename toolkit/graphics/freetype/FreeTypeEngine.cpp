#include "toolkit/graphics/freetype/FreeTypeEngine.h"

#include <string>

#include "toolkit/graphics/freetype/FreeTypeFont.h"
#include "toolkit/graphics/freetype/FreeTypeLibrary.h"

namespace tk::gfx {

namespace {

// The outline face that the package of a raster face ships beside it, drawn where the
// raster face has no size for the request: fonts-wine's Tahoma for its MS Sans Serif.
std::string outlineStandIn(const std::string& rasterFamily) {
    return rasterFamily == "MS Sans Serif" ? "Tahoma" : "";
}

}  // namespace

FreeTypeEngine::FreeTypeEngine(std::unique_ptr<FaceSource> faces) : faces_(std::move(faces)) {}

FreeTypeEngine::FreeTypeEngine(std::function<std::unique_ptr<FaceSource>()> makeFaces)
    : makeFaces_(std::move(makeFaces)) {}

FreeTypeEngine::~FreeTypeEngine() = default;

std::shared_ptr<const Font> FreeTypeEngine::open(const FontSpec& fontSpec) {
    if (!faces_) faces_ = makeFaces_();
    if (!library_) library_ = std::make_shared<const FreeTypeLibrary>();
    auto font = std::make_shared<const FreeTypeFont>(library_, faces_->find(fontSpec), fontSpec);
    if (!font->beyondStrikes()) return font;
    const std::string standIn = outlineStandIn(font->family());
    if (standIn.empty()) return font;
    FontSpec outline = fontSpec;
    outline.name = standIn;
    return std::make_shared<const FreeTypeFont>(library_, faces_->find(outline), fontSpec);
}

}  // namespace tk::gfx
