#pragma once

// Internal to the FreeType engine: one FreeType library, shared by the engine and every
// font it opened, so that a font outliving its engine never touches a library already
// shut down.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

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

private:
    FT_Library library_ = nullptr;
};

}  // namespace tk::gfx
