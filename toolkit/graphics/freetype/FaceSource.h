#pragma once

// Where the FreeType engine gets its faces: a seam of its own, so that one engine draws
// faces that fontconfig finds on the system (FaceFinder) and another the faces that travel
// inside the program, where there is no system to ask (a browser page).

#include <memory>
#include <string>
#include <vector>

#include "toolkit/graphics/Font.h"

namespace tk::gfx {

struct FaceFile {
    // The file to read; for a face in memory, the name its errors give.
    std::string path;
    int index = 0;  // of the face in a collection file
    // The face's bytes when they are already in memory (the file is not read then). Each
    // font drawn from them keeps them alive.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
};

class FaceSource {
public:
    virtual ~FaceSource() = default;
    // The face that serves the FontSpec's family, weight and slant, or the one that stands in
    // for it; the engine sizes it. Throws std::runtime_error when there is none at all.
    virtual FaceFile find(const FontSpec& fontSpec) = 0;
};

}  // namespace tk::gfx
