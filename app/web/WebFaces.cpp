/*
 * Hands the page's font engine a list, built afresh on each call, that pairs family names and
 * style flags with font bytes linked into the program.
 */
#include "app/web/WebFaces.h"

#include <cstdint>
#include <span>

namespace corvalina::web {

// Embedded by the build from the font packages (app/web/CMakeLists.txt).
std::span<const std::uint8_t> msSansSerif();
std::span<const std::uint8_t> tahoma();
std::span<const std::uint8_t> tahomaBold();
std::span<const std::uint8_t> comicNeue();
std::span<const std::uint8_t> dejaVuSans();

std::vector<tk::gfx::EmbeddedFace> programFaces() {
    // The two Tahoma entries differ only in the first flag and their bytes.
    return {
        {"MS Sans Serif", false, false, msSansSerif()}, {"Tahoma", false, false, tahoma()},
        {"Tahoma", true, false, tahomaBold()},          {"Comic Neue", false, false, comicNeue()},
        {"DejaVu Sans", false, false, dejaVuSans()},
    };
}

}  // namespace corvalina::web
