#pragma once

// Internal to the FreeType engine: one FreeType library, shared by the engine and every
// font it opened, so that a font outliving its engine never touches a library already
// shut down.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

#include "toolkit/graphics/freetype/FaceSource.h"

namespace tk::gfx {

class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (const FT_Error error = FT_Init_FreeType(&library_))
            throw std::runtime_error("FreeType could not start (error " + std::to_string(error) + ")");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(library_); }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return library_; }

    // Opens the face from its bytes when it has them, else from its file.
    FT_Error openFace(const FaceFile& file, FT_Face* face) const {
        if (file.bytes)
            return FT_New_Memory_Face(library_, file.bytes->data(), static_cast<FT_Long>(file.bytes->size()),
                                      file.index, face);
        return FT_New_Face(library_, file.path.c_str(), file.index, face);
    }

private:
    FT_Library library_ = nullptr;
};

}  // namespace tk::gfx
