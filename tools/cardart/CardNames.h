#pragma once

#include <string>

#include "tools/cardart/CardLayout.h"

namespace cardart {

// A card as a person says it in Italian: "Fante di quadri", "Re di fiori".
std::string spokenName(Rank rank, Suit suit);

// The cards of a picture as a screen reader gives them, left to right, one per line.
std::string spokenNames(const PictureLayout& layout);

}  // namespace cardart
