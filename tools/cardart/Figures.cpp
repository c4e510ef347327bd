// Court figures in the design space of Sketch (48 by 38 units, the upper half of a panel). Each
// figure is built back to front from a few parts: the attribute behind the body, the robe, the
// sleeves and collar, hair, face, beard and headwear, then the hands and what they hold. A Costume
// picks the colours and the attribute that make each of the eleven cards its own.
#include "tools/cardart/Figures.h"

#include <stdexcept>

namespace cardart {
namespace {

using namespace colour;

// The first four values are read by drawKing, the next, Rose, Tulip and Sceptre, by the queen's
// drawing, and Halberd, Spear and Leaf by drawJack. A value given to the wrong rank raises no
// error: drawKing and drawJack then show no attribute, while drawQueen shows a rose, because
// drawFlower treats whatever is not a Tulip as one.
enum class Attribute { SwordBehind, SwordRaised, Orb, Axe, Rose, Tulip, Sceptre, Halberd, Spear, Leaf };
enum class Pattern { Stripes, Checks, Zigzag, Dots };

// costumeOf fills this with designated initialisers, which have to follow the order of the fields
// here. Beard, eyes and accent have defaults and may be left out; an omitted attribute or pattern
// would silently become the first enumerator, SwordBehind or Stripes.
struct Costume {
    Attribute attribute;
    Pattern pattern;
    Pixel robe;  // main colour of the robe
    Pixel band;  // the patterned band down the front and the belt
    Pixel hair;
    Pixel beard = kWhite;  // kings only
    Pixel eyes = kBlack;
    Pixel accent = kWhite;  // the feather of a jack's cap
};

// Robe and band are a red and yellow pair in one order or the other, so the band stands out and
// the squares of Checks, painted in the robe colour, show on it. The listed suits return directly;
// a break is reached only by a suit outside the enumerators, which then ends in the throw like an
// unknown rank.
Costume costumeOf(Rank rank, Suit suit) {
    using enum Attribute;
    using enum Pattern;
    switch (rank) {
        case Rank::King:
            switch (suit) {
                case Suit::Hearts:
                    return {.attribute = SwordBehind,
                            .pattern = Stripes,
                            .robe = kRed,
                            .band = kYellow,
                            .hair = kYellow,
                            .beard = kWhite};
                case Suit::Spades:
                    return {.attribute = SwordRaised,
                            .pattern = Checks,
                            .robe = kYellow,
                            .band = kRed,
                            .hair = kWhite,
                            .beard = kWhite};
                case Suit::Clubs:
                    return {.attribute = Orb,
                            .pattern = Zigzag,
                            .robe = kRed,
                            .band = kYellow,
                            .hair = kBlack,
                            .beard = kBlack};
                case Suit::Diamonds:
                    return {.attribute = Axe,
                            .pattern = Dots,
                            .robe = kRed,
                            .band = kYellow,
                            .hair = kYellow,
                            .beard = kYellow,
                            .eyes = kBlue};
            }
            break;
        case Rank::Queen:
            switch (suit) {
                case Suit::Diamonds:
                    return {.attribute = Tulip,
                            .pattern = Stripes,
                            .robe = kRed,
                            .band = kYellow,
                            .hair = kYellow};
                case Suit::Clubs:
                    return {
                        .attribute = Rose, .pattern = Checks, .robe = kYellow, .band = kRed, .hair = kBlack};
                case Suit::Hearts:
                    return {
                        .attribute = Rose, .pattern = Dots, .robe = kRed, .band = kYellow, .hair = kYellow};
                case Suit::Spades:
                    return {.attribute = Sceptre,
                            .pattern = Zigzag,
                            .robe = kYellow,
                            .band = kRed,
                            .hair = kBlack};
            }
            break;
        case Rank::Jack:
            switch (suit) {
                case Suit::Clubs:
                    return {.attribute = Halberd,
                            .pattern = Checks,
                            .robe = kRed,
                            .band = kYellow,
                            .hair = kYellow,
                            .accent = kGreen};
                case Suit::Diamonds:
                    return {.attribute = Spear,
                            .pattern = Stripes,
                            .robe = kYellow,
                            .band = kRed,
                            .hair = kBlack};
                case Suit::Hearts:
                    return {.attribute = Leaf,
                            .pattern = Zigzag,
                            .robe = kRed,
                            .band = kYellow,
                            .hair = kBlack,
                            .eyes = kBlue};
                case Suit::Spades:
                    return {
                        .attribute = Spear, .pattern = Dots, .robe = kRed, .band = kYellow, .hair = kYellow};
            }
            break;
    }
    throw std::invalid_argument("no costume for this card");
}

// Robe from the shoulders at `top` to the divider: a patterned band down the front and a belt along
// the divider, which the turned half continues.
void drawRobe(Sketch& s, float cx, float top, const Costume& c) {
    // The shoulders slope down 3 units and the robe then flares to 15 units either side of cx at
    // the divider, so a king at cx 28 covers x 13 to 43 there.
    s.part(c.robe).polygon(
        {{cx - 7, top}, {cx + 7, top}, {cx + 12, top + 3}, {cx + 15, 38}, {cx - 15, 38}, {cx - 12, top + 3}});
    s.patch({{cx - 16, 35.2f}, {cx + 16, 35.2f}, {cx + 16, 38}, {cx - 16, 38}}, c.band);
    s.line({cx - 16, 35.2f}, {cx + 16, 35.2f}, kBlack);
    // Seven studs, 3.5 apart and centred on cx. These halves are exact in float, so the <= test
    // does reach the last one at cx + 10.5.
    for (float x = cx - 10.5f; x <= cx + 10.5f; x += 3.5f) s.dot({x, 36.8f}, kBlack);
    // Painted after the belt and ending at 35.6, so it overlaps the belt's upper edge at 35.2 and
    // leaves no gap between the two.
    s.part(c.band).polygon({{cx - 3, top + 2}, {cx + 3, top + 2}, {cx + 4.5f, 35.6f}, {cx - 4.5f, 35.6f}});
    // Three rows of pattern for both shoulder heights in use: top 20 gives y 25, 28.5 and 32, and
    // top 21 gives 26, 29.5 and 33. The next step would land in the belt.
    for (float y = top + 5; y < 35; y += 3.5f) {
        switch (c.pattern) {
            case Pattern::Stripes:
                s.line({cx - 4, y}, {cx + 4, y}, kBlack);
                break;
            case Pattern::Checks:
                // One square left above y and one right below it. The row step of 3.5 is two
                // squares of 1.75, so the chequer runs on without a seam: at y 25 the right square
                // ends at 26.75, where the left square of the row at 28.5 begins. Where the band
                // is narrower than the squares, they fall on robe of the same colour.
                s.patch({{cx - 4.5f, y - 1.75f}, {cx, y - 1.75f}, {cx, y}, {cx - 4.5f, y}}, c.robe);
                s.patch({{cx, y}, {cx + 4.5f, y}, {cx + 4.5f, y + 1.75f}, {cx, y + 1.75f}}, c.robe);
                break;
            case Pattern::Zigzag:
                s.line({cx - 4, y + 1}, {cx, y - 1}, kBlack).line({cx, y - 1}, {cx + 4, y + 1}, kBlack);
                break;
            case Pattern::Dots:
                s.dot({cx - 1.5f, y}, kRed).dot({cx + 1.5f, y}, kBlack);
                break;
        }
    }
}

// A sleeve from the shoulder to the wrist, with a cuff in the band colour.
void drawArm(Sketch& s, Point2 shoulder, Point2 hand, const Costume& c) {
    // The cuff takes the last quarter of the arm, starting a quarter of the way back from the
    // hand: from shoulder (35, 23) to hand (40, 29) it starts at (38.75, 27.5). It is slightly
    // wider than the sleeve, 5.8 against 5.5, so that it covers the sleeve's edges.
    s.part(c.robe).stroke(shoulder, hand, 5.5f);
    s.part(c.band).stroke({hand.x + (shoulder.x - hand.x) * 0.25f, hand.y + (shoulder.y - hand.y) * 0.25f},
                          hand, 5.8f);
}

// Call this after the arm and after whatever is held, since the hand has to cover the cuff's end
// and the shaft or stem to look as if it grips them.
void drawHand(Sketch& s, Point2 at) {
    s.part(kWhite).ellipse(at.x, at.y, 2.6f, 2.4f);
}

// Expects the hair to be painted already, as the face goes on top of it. Only the queen asks for
// lips: the king's beard covers the mouth and the jack adds a black mouth of his own.
void drawFace(Sketch& s, float cx, float cy, const Costume& c, bool lips) {
    s.part(kWhite).ellipse(cx, cy, 5.6f, 6.2f);
    s.dot({cx - 2.3f, cy - 0.8f}, c.eyes).dot({cx + 2.3f, cy - 0.8f}, c.eyes);
    s.line({cx - 3.6f, cy - 2.6f}, {cx - 1.4f, cy - 2.6f}, kBlack)
        .line({cx + 1.4f, cy - 2.6f}, {cx + 3.6f, cy - 2.6f}, kBlack);
    s.line({cx, cy - 0.3f}, {cx, cy + 1.6f}, kBlack);
    if (lips) s.line({cx - 1, cy + 3.2f}, {cx + 1, cy + 3.2f}, kRed);
}

// The crown's band starts 3.5 below `top`. The three points reach 0.5 into it so that they join
// it, and the middle one rises 0.6 above the others. For the king, with top 1.2, the band spans y
// 4.7 to 7.9 and the middle point peaks at 0.6.
void drawCrown(Sketch& s, float cx, float top, float halfWidth) {
    const float band = top + 3.5f;
    s.part(kYellow)
        .rect(cx - halfWidth, band, cx + halfWidth, band + 3.2f)
        .polygon({{cx - halfWidth, band + 0.5f}, {cx - halfWidth, top}, {cx - halfWidth + 3.2f, band + 0.5f}})
        .polygon({{cx - 2.2f, band + 0.5f}, {cx, top - 0.6f}, {cx + 2.2f, band + 0.5f}})
        .polygon(
            {{cx + halfWidth - 3.2f, band + 0.5f}, {cx + halfWidth, top}, {cx + halfWidth, band + 0.5f}});
    // The outer jewels sit 2.6 in from the ends and the olive dots halfway to the centre, so they
    // follow the width: 4.4 and 2.2 from cx for the king's half width of 7, 2.9 and 1.45 for the
    // queen's 5.5.
    s.dot({cx, band + 1.5f}, kRed)
        .dot({cx - halfWidth + 2.6f, band + 1.5f}, kRed)
        .dot({cx + halfWidth - 2.6f, band + 1.5f}, kRed);
    // Darker gold between the jewels.
    s.dot({cx - (halfWidth - 2.6f) / 2, band + 1.5f}, kOlive)
        .dot({cx + (halfWidth - 2.6f) / 2, band + 1.5f}, kOlive);
}

// The order of the calls decides what covers what, so the attributes are drawn at different
// stages: raised sword and axe before the robe, the sword behind the head between cape and hair,
// orb and sceptre last.
void drawKing(Sketch& s, const Costume& c) {
    const float cx = 28;
    const Point2 hand{40, 29};
    // Only the attributes that lie under the sleeve are handled here. Their shafts pass x 40,
    // where the hand added later closes around them.
    switch (c.attribute) {
        case Attribute::SwordRaised:
            s.part(kWhite).polygon({{41.5f, 0.3f}, {43.4f, 3}, {43.4f, 24}, {39.6f, 24}, {39.6f, 3}});
            s.part(kYellow).rect(36.5f, 24, 46.5f, 26.6f).rect(39.6f, 26.6f, 43.4f, 33);
            break;
        case Attribute::Axe:
            s.part(kYellow).rect(39.3f, 3, 42.7f, 35);
            s.part(kWhite)
                .polygon({{42.7f, 5}, {47.5f, 1.5f}, {47.5f, 14}, {42.7f, 10.5f}})
                .polygon({{39.3f, 6}, {36, 8}, {39.3f, 10}});
            break;
        default:
            break;
    }
    drawRobe(s, cx, 20, c);
    drawArm(s, {35, 23}, hand, c);
    // The second arm has to come before the ermine, which then covers both shoulders.
    if (c.attribute == Attribute::Orb) drawArm(s, {21, 23}, {17, 30}, c);
    s.part(kWhite).polygon(
        {{20, 19}, {36, 19}, {40, 22.5f}, {36, 25.5f}, {20, 25.5f}, {16, 22.5f}});  // ermine
    // Five ermine tails, at x 19, 23.5, 28, 32.5 and 37.
    for (float x = cx - 9; x <= cx + 9; x += 4.5f) s.line({x, 22}, {x, 23.5f}, kBlack);
    // This has to stay after the robe and cape, or they would hide the blade, and before the hair
    // and face, which cover its middle. The guard crosses the blade's lower end at (37.5, 26).
    if (c.attribute == Attribute::SwordBehind) {
        // Raised over the shoulder, the blade passing behind the head.
        s.part(kWhite).polygon({{14.5f, 1.5f}, {17.5f, 0.5f}, {38.5f, 25}, {36.5f, 27}});
        s.part(kYellow).stroke({34.5f, 28.5f}, {40.5f, 23.5f}, 2.2f);
    }
    s.part(c.hair).ellipse(cx, 12.5f, 7.8f, 7.5f);
    drawFace(s, cx, 12.8f, c, false);
    // Strands are drawn in black unless the beard itself is black, as on the king of clubs, where
    // they would vanish.
    const Pixel strands = c.beard == kBlack ? kWhite : kBlack;
    // The beard starts at y 14.5, just below the nose, which drawFace ends at 12.8 + 1.6 = 14.4.
    s.part(c.beard).polygon(
        {{cx - 6, 14.5f}, {cx + 6, 14.5f}, {cx + 5.5f, 21}, {cx, 27.5f}, {cx - 5.5f, 21}});
    s.line({cx - 3.5f, 16}, {cx + 3.5f, 16}, strands);
    s.line({cx - 2.5f, 19}, {cx - 1, 24}, strands).line({cx + 2.5f, 19}, {cx + 1, 24}, strands);
    drawCrown(s, cx, 1.2f, 7);
    drawHand(s, hand);
    if (c.attribute == Attribute::Orb) {
        s.part(kYellow).ellipse(16, 27.5f, 4.3f, 4.3f);
        s.line({12, 27.5f}, {20, 27.5f}, kRed).line({16, 23.5f}, {16, 31.5f}, kRed);
        s.part(kYellow).stroke({16, 21}, {16, 23.5f}, 1.6f).stroke({14.8f, 21.8f}, {17.2f, 21.8f}, 1.4f);
        drawHand(s, {17, 31.5f});
        s.part(kYellow).rect(39.3f, 6, 42.7f, 35).ellipse(41, 5, 2.8f, 2.8f);  // sceptre
        // The sceptre has just been painted over the hand drawn above, so the hand is drawn a
        // second time to close around the shaft.
        drawHand(s, hand);
    }
}

void drawFlower(Sketch& s, Point2 head, Point2 hand, Attribute kind) {
    // The stem runs from the centre of the blossom to the centre of the hand. The blossom hides
    // its upper end, and the caller has to draw the hand afterwards to hide the lower one.
    s.part(kBlack).stroke(head, hand, 1.0f);
    if (kind == Attribute::Tulip) {
        const auto at = [head](float dx, float dy) { return Point2{head.x + dx, head.y + dy}; };
        s.part(kRed).polygon({at(-3.4f, -4), at(-1.6f, -1.6f), at(0, -4.4f), at(1.6f, -1.6f), at(3.4f, -4),
                              at(3.4f, 0.5f), at(1.6f, 2.8f), at(-1.6f, 2.8f), at(-3.4f, 0.5f)});
    } else {
        // Four circles of radius 2, each 1.8 from the centre, overlap into one blossom.
        s.part(kRed)
            .ellipse(head.x - 1.8f, head.y, 2, 2)
            .ellipse(head.x + 1.8f, head.y, 2, 2)
            .ellipse(head.x, head.y - 1.8f, 2, 2)
            .ellipse(head.x, head.y + 1.8f, 2, 2);
        s.dot(head, kYellow);
    }
}

void drawQueen(Sketch& s, const Costume& c) {
    const float cx = 20;
    const Point2 hand{31, 28};
    // Drawn first, so the sleeve passes in front of the shaft. The shaft is centred on x 31, the x
    // of the hand.
    if (c.attribute == Attribute::Sceptre)
        s.part(kYellow).rect(29.6f, 8, 32.4f, 34).ellipse(31, 7, 2.6f, 2.6f);
    // The hair falls to y 24, below the shoulders at 21, and the robe painted next covers the
    // overlap.
    s.part(c.hair).polygon(
        {{cx - 7, 5}, {cx + 7, 5}, {cx + 9.5f, 14}, {cx + 10, 24}, {cx - 10, 24}, {cx - 9.5f, 14}});
    drawRobe(s, cx, 21, c);
    s.part(kWhite).polygon({{cx - 5, 20}, {cx + 5, 20}, {cx, 26}});  // neckline
    s.dot({cx, 24}, kRed);
    drawFace(s, cx, 12.8f, c, true);
    drawCrown(s, cx, 1.6f, 5.5f);
    drawArm(s, {27, 23}, hand, c);
    // The queen with the sceptre has her usual hand taken, so a second arm on the other side holds
    // the rose. The other queens hold their flower in the usual hand, with its head 12 units
    // above.
    if (c.attribute == Attribute::Sceptre) {
        drawArm(s, {13, 23}, {9, 30}, c);
        drawFlower(s, {8, 23}, {9, 30}, Attribute::Rose);
        drawHand(s, {9, 30});
    } else {
        drawFlower(s, {hand.x + 1, 16}, hand, c.attribute);
    }
    drawHand(s, hand);
}

void drawJack(Sketch& s, const Costume& c) {
    const float cx = 21;
    const Point2 hand{7, 28};
    // The shafts are centred on x 7, the x of the hand, and run down to the divider. They come
    // before the robe and arm so that sleeve and hand lie over them. With Leaf nothing is drawn
    // here and this hand stays empty.
    switch (c.attribute) {
        case Attribute::Halberd:
            s.part(kYellow).rect(5.3f, 2, 8.7f, 38);
            s.part(kWhite)
                .polygon({{7, -1}, {8.7f, 3}, {5.3f, 3}})
                .polygon({{5.3f, 4}, {1, 1.5f}, {1, 12}, {5.3f, 9}})
                .polygon({{8.7f, 5}, {12, 6.5f}, {8.7f, 8}});
            break;
        case Attribute::Spear:
            s.part(kYellow).rect(5.3f, 7, 8.7f, 38);
            s.part(kWhite).polygon({{7, 0}, {10, 5}, {8.7f, 7.5f}, {5.3f, 7.5f}, {4, 5}});
            break;
        default:
            break;
    }
    // The rectangle starts at the ellipse's centre line, where the ellipse is widest, so the hair
    // is round on top and hangs straight to y 20.5.
    s.part(c.hair).ellipse(cx, 14, 8.5f, 7.5f).rect(cx - 8.5f, 14, cx + 8.5f, 20.5f);
    drawRobe(s, cx, 21, c);
    s.part(kWhite).ellipse(cx, 21.5f, 7.5f, 2.2f);  // collar
    drawFace(s, cx, 13.5f, c, false);
    s.line({cx - 1.5f, 16.8f}, {cx + 1.5f, 16.8f}, kBlack);
    // Flat cap with a band and a feather.
    s.part(c.accent).polygon({{cx + 3, 4}, {cx + 10, 0.3f}, {cx + 13, 1}, {cx + 7, 5}});
    // The cap comes after the feather to cover its root, leaving the tip to stick out on the
    // right.
    s.part(kRed).ellipse(cx, 5.5f, 9, 3.6f);
    s.line({cx - 8, 7}, {cx + 8, 7}, kYellow);
    drawArm(s, {cx - 7, 23}, hand, c);
    // The leaf needs a second arm. It is painted over the cuff, and the hand over its base at y
    // 27.
    if (c.attribute == Attribute::Leaf) {
        const Point2 other{34, 28};
        drawArm(s, {cx + 7, 23}, other, c);
        s.part(kWhite).polygon({{33, 27}, {35, 20}, {39, 14}, {41, 15}, {40, 21}, {36, 27}});
        s.line({34.5f, 26}, {39.5f, 15.5f}, kBlack);
        drawHand(s, other);
    }
    drawHand(s, hand);
}

}  // namespace

Sketch courtFigure(Rank rank, Suit suit) {
    // costumeOf throws for an unknown rank or suit before anything is drawn, so the switch below
    // needs no default.
    const Costume costume = costumeOf(rank, suit);
    Sketch sketch;
    switch (rank) {
        case Rank::King:
            drawKing(sketch, costume);
            break;
        case Rank::Queen:
            drawQueen(sketch, costume);
            break;
        case Rank::Jack:
            drawJack(sketch, costume);
            break;
    }
    return sketch;
}

}  // namespace cardart
