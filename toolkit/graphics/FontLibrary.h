#pragma once

// Internal to the graphics ring: fontconfig and the FreeType library, set up once on the
// first font request. Fonts keep the library alive through a shared_ptr, so a font that
// outlives FontCache (a static form, say) never touches a library already shut down.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

#include "toolkit/graphics/Font.h"

typedef struct _FcConfig FcConfig;

namespace tk::gfx {

// The face file chosen for a FontSpec.
struct FaceFile {
    std::string path;
    int index = 0;
};

class FontLibrary {
public:
    static std::shared_ptr<FontLibrary> instance();

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The family asked for (or the face that stands in for it), else DejaVu Sans, else
    // whatever sans face fontconfig offers. Throws std::runtime_error when there is none.
    FaceFile find(const FontSpec& fontSpec) const;
    FT_Library freetype() const { return freetype_; }

    // Families that serve a classic Windows family on this system, tried after the name itself.
    static std::vector<std::string> standIns(const std::string& family);

private:
    FontLibrary();
    bool matchFamily(const std::vector<std::string>& families, const FontSpec& fontSpec, bool anyFamily,
                     FaceFile& found) const;

    FcConfig* config_ = nullptr;
    FT_Library freetype_ = nullptr;
};

}  // namespace tk::gfx
