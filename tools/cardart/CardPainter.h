#pragma once

#include "tools/cardart/CardLayout.h"

namespace cardart {

// Paints a whole picture: white background, separator lines, and every card of the layout with
// its indices, frame, grey panel, corner symbols and double-ended figure.
Image paintPicture(const PictureLayout& layout);

}  // namespace cardart
