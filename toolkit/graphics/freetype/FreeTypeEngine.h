#pragma once

// The font engine of X11 systems: faces found by fontconfig, drawn with FreeType.
// "MS Sans Serif" is the bitmap face of the wine fonts (and the package's outline Tahoma
// where a request goes beyond its strikes), "Comic Sans MS" is served by Comic Neue, and
// DejaVu Sans stands in for anything missing, else any face with the letters. Nothing is
// loaded until the first font is asked for, so a program that fails before it draws never
// reads the fonts. Start reading at FreeTypeEngine.cpp; FaceFinder chooses the face file,
// FreeTypeFont sizes and draws it.

#include <memory>

#include "toolkit/graphics/FontEngine.h"

namespace tk::gfx {

class FaceFinder;
class FreeTypeLibrary;

class FreeTypeEngine final : public FontEngine {
public:
    FreeTypeEngine();
    ~FreeTypeEngine() override;
    FreeTypeEngine(const FreeTypeEngine&) = delete;
    FreeTypeEngine& operator=(const FreeTypeEngine&) = delete;

    std::shared_ptr<const Font> open(const FontSpec& fontSpec) override;

private:
    std::unique_ptr<FaceFinder> finder_;
    std::shared_ptr<const FreeTypeLibrary> library_;
};

}  // namespace tk::gfx
