#include "toolkit/graphics/SystemColors.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tk::gfx {

namespace {

constexpr Rgb kUndefined = 0xFF000000;  // no colour has the top byte set

constexpr std::array<Rgb, 29> kWindowsStandard = {
    0xD4D0C8,    // ScrollBar
    0x3A6EA5,    // Background (desktop)
    0x0A246A,    // ActiveCaption
    0x808080,    // InactiveCaption
    0xD4D0C8,    // Menu
    0xFFFFFF,    // Window
    0x000000,    // WindowFrame
    0x000000,    // MenuText
    0x000000,    // WindowText
    0xFFFFFF,    // CaptionText
    0xD4D0C8,    // ActiveBorder
    0xD4D0C8,    // InactiveBorder
    0x808080,    // AppWorkSpace
    0x0A246A,    // Highlight
    0xFFFFFF,    // HighlightText
    0xD4D0C8,    // BtnFace
    0x808080,    // BtnShadow
    0x808080,    // GrayText
    0x000000,    // BtnText
    0xD4D0C8,    // InactiveCaptionText
    0xFFFFFF,    // BtnHighlight
    0x404040,    // DkShadow3D
    0xD4D0C8,    // Light3D
    0x000000,    // InfoText
    0xFFFFE1,    // InfoBk
    kUndefined,  // 25
    0x000080,    // HotLight
    0xA6CAF0,    // GradientActiveCaption
    0xC0C0C0,    // GradientInactiveCaption
};

}  // namespace

Rgb classicSystemColor(SystemColor c) {
    const auto index = static_cast<std::size_t>(c);
    if (index >= kWindowsStandard.size() || kWindowsStandard[index] == kUndefined)
        throw std::invalid_argument("systemColor: no system colour has index " + std::to_string(index));
    return kWindowsStandard[index];
}

}  // namespace tk::gfx
