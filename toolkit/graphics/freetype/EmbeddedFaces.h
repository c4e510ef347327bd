#pragma once

// The FreeType engine's faces where there is no system to ask (a browser page): the faces
// travel inside the program, each with the family and style it serves. A family is matched
// as fontconfig would match it, stand-ins and the fallback face included, so the program
// draws the same faces as it finds on a Linux system.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/graphics/freetype/FaceSource.h"

namespace tk::gfx {

struct EmbeddedFace {
    std::string family;
    bool bold = false;
    bool italic = false;
    std::span<const std::uint8_t> bytes;
};

class EmbeddedFaces final : public FaceSource {
public:
    explicit EmbeddedFaces(std::vector<EmbeddedFace> faces);

    // The family asked for, else its stand-in, else DejaVu Sans; the style nearest the one
    // asked for among that family's faces. Throws std::runtime_error when there is none.
    FaceFile find(const FontSpec& fontSpec) override;

private:
    const EmbeddedFace* nearest(const std::string& family, const FontSpec& fontSpec) const;

    std::vector<EmbeddedFace> faces_;
    // Each face's bytes as FreeType's fonts keep them, copied once at the first use.
    std::vector<std::shared_ptr<const std::vector<unsigned char>>> copies_;
};

}  // namespace tk::gfx
