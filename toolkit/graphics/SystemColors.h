#pragma once

#include "toolkit/graphics/Canvas.h"

namespace tk::gfx {

// The classic system colour scheme, indexed as the window system numbers its colours.
enum class SystemColor {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkSpace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
    // 25 is unused by the window system.
    HotLight = 26,
    GradientActiveCaption = 27,
    GradientInactiveCaption = 28,
};

// The colour the user chose: on Windows the system's own scheme, read at each call so that
// a change shows at the next paint; elsewhere the classic scheme. Throws
// std::invalid_argument for an index the window system does not define (25, or past
// GradientInactiveCaption).
Rgb systemColor(SystemColor c);

// The "Windows Standard" scheme of Windows 2000, with the same errors.
Rgb classicSystemColor(SystemColor c);

}  // namespace tk::gfx
