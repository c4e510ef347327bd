#pragma once

// Canvas contents as rows of letters, one letter per colour, so a test can state the
// pixels it expects as a small picture and a failure shows where they differ.

#include <map>
#include <string>
#include <vector>

#include "toolkit/graphics/Canvas.h"

namespace tk::gfx::test {

using Palette = std::map<Rgb, char>;

// The classic scheme's bevel colours; anything else shows as '?'.
inline Palette bevelPalette() {
    return {
        {0xFFFFFF, 'W'},  // BtnHighlight
        {0xD4D0C8, 'F'},  // BtnFace, Light3D, ScrollBar
        {0x808080, 'S'},  // BtnShadow
        {0x404040, 'D'},  // DkShadow3D
        {0x000000, 'K'},  // WindowFrame, BtnText
        {0x123456, '.'},  // the test background
        {0x2B2F37, 'f'},  // focus dots on the face
    };
}

inline std::vector<std::string> picture(const Canvas& canvas, Rect area,
                                        const Palette& palette = bevelPalette()) {
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom(); ++y) {
        std::string row;
        for (int x = area.left; x < area.right(); ++x) {
            const auto found = palette.find(canvas.pixel(x, y));
            row += found == palette.end() ? '?' : found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> picture(const Canvas& canvas) {
    return picture(canvas, {0, 0, canvas.width(), canvas.height()});
}

constexpr Rgb kBackground = 0x123456;

inline Canvas backgroundCanvas(Size size) {
    Canvas canvas(size);
    canvas.fillRect({0, 0, size.width, size.height}, kBackground);
    return canvas;
}

}  // namespace tk::gfx::test
