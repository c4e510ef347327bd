#pragma once

// The font engine of X11 systems: faces found by fontconfig, drawn with FreeType. The faces
// come through a FaceSource, so the same engine draws faces the program carries itself.
// "MS Sans Serif" is the bitmap face of the wine fonts (and the package's outline Tahoma
// where a request goes beyond its strikes), "Comic Sans MS" is served by Comic Neue, and
// DejaVu Sans stands in for anything missing, else any face with the letters. Nothing is
// loaded until the first font is asked for, so a program that fails before it draws never
// reads the fonts. Start reading at FreeTypeEngine.cpp; the FaceSource (FaceFinder by
// default) chooses the face file, FreeTypeFont sizes and draws it.

#include <functional>
#include <memory>

#include "toolkit/graphics/FontEngine.h"

namespace tk::gfx {

class FaceSource;
class FreeTypeLibrary;

class FreeTypeEngine final : public FontEngine {
public:
    // Faces from fontconfig, whose configuration is read at the first font asked for
    // (defined beside FaceFinder: a build without fontconfig has only the other two).
    FreeTypeEngine();
    // Faces from `faces` alone.
    explicit FreeTypeEngine(std::unique_ptr<FaceSource> faces);
    // Faces from the source `makeFaces` makes when the first font is asked for.
    explicit FreeTypeEngine(std::function<std::unique_ptr<FaceSource>()> makeFaces);
    ~FreeTypeEngine() override;
    FreeTypeEngine(const FreeTypeEngine&) = delete;
    FreeTypeEngine& operator=(const FreeTypeEngine&) = delete;

    std::shared_ptr<const Font> open(const FontSpec& fontSpec) override;

private:
    std::function<std::unique_ptr<FaceSource>()> makeFaces_;
    std::unique_ptr<FaceSource> faces_;
    std::shared_ptr<const FreeTypeLibrary> library_;
};

}  // namespace tk::gfx
