/*
 * Opens a face briefly, looks up the glyph of each ASCII letter through its Unicode map and
 * compares the glyph's name with the letter, stopping at the first mismatch.
 */
#include "toolkit/graphics/freetype/LetterGlyphs.h"

#include <cstdio>
#include <string_view>

namespace tk::gfx {

namespace {

// The Adobe Glyph List's names of a letter: "A", a variant "A.ss01", or "uni0041".
bool namesLetter(std::string_view name, char letter) {
    // Exactly fits "uni0041": seven characters and the terminator.
    char unicodeName[8];
    std::snprintf(unicodeName, sizeof unicodeName, "uni%04X", static_cast<unsigned>(letter));
    if (name == unicodeName) return true;
    return !name.empty() && name[0] == letter && (name.size() == 1 || name[1] == '.');
}

bool lettersNamedAsLetters(FT_Face face) {
    for (const char* range : {"AZ", "az"})
        for (char letter = range[0]; letter <= range[1]; ++letter) {
            const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(letter));
            char name[64] = {};
            // Index 0 is the missing glyph, so a face lacking even one letter fails.
            if (index == 0 || FT_Get_Glyph_Name(face, index, name, sizeof name) != 0 ||
                !namesLetter(name, letter))
                return false;
        }
    return true;
}

}  // namespace

bool drawsLetters(const FreeTypeLibrary& library, const FaceFile& file) {
    FT_Face face = nullptr;
    if (library.openFace(file, &face) != 0) return false;
    // Selecting the map comes first because FT_Get_Char_Index searches whichever map is active.
    const bool letters = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 &&
                         (!FT_HAS_GLYPH_NAMES(face) || lettersNamedAsLetters(face));
    // The answer is kept in a local so that both outcomes release the face.
    FT_Done_Face(face);
    return letters;
}

}  // namespace tk::gfx
