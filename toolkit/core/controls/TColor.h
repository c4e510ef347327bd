/*
 * Packs plain colours and references to system colours into one integer type, told apart by the
 * top byte.
 */
#pragma once

#include <cstdint>

#include "toolkit/graphics/Canvas.h"

namespace tk {

// 0x00BBGGRR for plain colours; 0xFF0000nn for system colour nn.
using TColor = std::int32_t;

// Or-ing in an index keeps the marker byte: clBtnFace is 0xFF00000F, a negative number as a
// TColor.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

gfx::Rgb colorToRgb(TColor color);

}  // namespace tk
