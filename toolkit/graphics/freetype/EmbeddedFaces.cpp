/*
 * Serves faces from a list held in memory. find tries the families in order of preference, nearest
 * picks the best style within one, and the chosen face's bytes are copied once and shared by later
 * calls.
 */
#include "toolkit/graphics/freetype/EmbeddedFaces.h"

#include <stdexcept>

#include "toolkit/graphics/freetype/FamilyNames.h"

namespace tk::gfx {

// copies_ runs parallel to faces_, one empty slot per face, so neither may be resized or reordered
// alone.
EmbeddedFaces::EmbeddedFaces(std::vector<EmbeddedFace> faces)
    : faces_(std::move(faces)), copies_(faces_.size()) {}

FaceFile EmbeddedFaces::find(const FontSpec& fontSpec) {
    std::vector<std::string> families{fontSpec.name};
    for (std::string& standIn : standIns(fontSpec.name)) families.push_back(std::move(standIn));
    families.emplace_back(kFallbackFamily);
    for (const std::string& family : families) {
        // The result points into faces_, so its distance from the start is also the index into
        // copies_.
        const EmbeddedFace* face = nearest(family, fontSpec);
        if (!face) continue;
        auto& copy = copies_[static_cast<std::size_t>(face - faces_.data())];
        if (!copy)
            copy = std::make_shared<const std::vector<unsigned char>>(face->bytes.begin(), face->bytes.end());
        return {"the program's own " + face->family, 0, copy};
    }
    throw std::runtime_error("no font face for \"" + fontSpec.name +
                             "\": the program carries neither it nor " + kFallbackFamily);
}

const EmbeddedFace* EmbeddedFaces::nearest(const std::string& family, const FontSpec& fontSpec) const {
    const EmbeddedFace* best = nullptr;
    // Starting below 0 lets a face that matches neither weight nor slant still win, so family
    // comes before style.
    int bestScore = -1;
    for (const EmbeddedFace& face : faces_) {
        if (!sameFamily(face.family, family)) continue;
        // Weight matters more than slant, as in fontconfig's default order.
        const int score = 2 * (face.bold == fontSpec.bold) + (face.italic == fontSpec.italic);
        // On a tie the earlier face stays.
        if (score > bestScore) best = &face, bestScore = score;
    }
    return best;
}

}  // namespace tk::gfx
