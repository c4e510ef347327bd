#pragma once

// Internal to the FreeType engine: whether a face draws letters where it claims them.
// Symbol and dingbat faces often map the ASCII codes to their own pictures (URW's
// Dingbats and Standard Symbols PS do, and fontconfig reports them as covering ASCII), so
// only the glyphs themselves tell.

#include "toolkit/graphics/freetype/FaceSource.h"
#include "toolkit/graphics/freetype/FreeTypeLibrary.h"

namespace tk::gfx {

// False when the face cannot be opened, has no Unicode map, or names the glyph of an ASCII
// letter after anything but that letter. A face without glyph names is taken at its word.
bool drawsLetters(const FreeTypeLibrary& library, const FaceFile& file);

}  // namespace tk::gfx
