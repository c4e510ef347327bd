/*
 * Builds Italian card names from two word tables.
 */
#include "tools/cardart/CardNames.h"

namespace cardart {

std::string spokenName(Rank rank, Suit suit) {
    // Both tables are indexed by enum value, so their order must match Rank and Suit: Jack is 0,
    // hence "Fante" first.
    const char* const ranks[] = {"Fante", "Donna", "Re"};
    const char* const suits[] = {"fiori", "quadri", "cuori", "picche"};
    return std::string(ranks[static_cast<int>(rank)]) + " di " + suits[static_cast<int>(suit)];
}

std::string spokenNames(const PictureLayout& layout) {
    std::string lines;
    for (const CardPlace& card : layout.cards) lines += spokenName(card.rank, card.suit) + '\n';
    return lines;
}

}  // namespace cardart
