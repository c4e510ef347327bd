#pragma once

// Internal to the FreeType engine: which face file serves a FontSpec, as fontconfig finds
// it. Each finder loads a fontconfig configuration of its own, so engines share nothing.

#include <string>
#include <vector>

#include "toolkit/graphics/Font.h"

typedef struct _FcConfig FcConfig;

namespace tk::gfx {

struct FaceFile {
    std::string path;
    int index = 0;
};

class FaceFinder {
public:
    // Throws std::runtime_error when fontconfig cannot load its configuration.
    FaceFinder();
    ~FaceFinder();
    FaceFinder(const FaceFinder&) = delete;
    FaceFinder& operator=(const FaceFinder&) = delete;

    // The family asked for (or the face that stands in for it), else DejaVu Sans, else
    // whatever sans face fontconfig offers. Throws std::runtime_error when there is none.
    FaceFile find(const FontSpec& fontSpec) const;

private:
    bool matchFamily(const std::vector<std::string>& families, const FontSpec& fontSpec, bool anyFamily,
                     FaceFile& found) const;

    FcConfig* config_ = nullptr;
};

}  // namespace tk::gfx
