#pragma once

#include "tools/cardart/Sketch.h"

namespace cardart {

// The upper half of a card's double-ended court figure: a king (crown and beard), a queen (crown
// and flower) or a jack (cap and polearm), each card with its own costume and attribute. The
// corner of the large suit symbol (upper left on kings, upper right otherwise) is left bare.
Sketch courtFigure(Rank rank, Suit suit);

}  // namespace cardart
