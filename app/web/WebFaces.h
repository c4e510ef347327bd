#pragma once

// The faces the page's program carries: those its layout names, their stand-ins and the
// fallback face, each cut to the characters the program can draw.

#include <vector>

#include "toolkit/graphics/freetype/EmbeddedFaces.h"

namespace corvalina::web {

std::vector<tk::gfx::EmbeddedFace> programFaces();

}  // namespace corvalina::web
