/*
 * Decodes a card picture afresh for each parameterised test and lets the test read its pixels or
 * count them within a box. SetUp fills the image from the file the parameter names, and the
 * accessors then read that image. The free functions turn the expected data into test names, card
 * names and boxes.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "AssetFiles.h"
#include "ExpectedPictures.h"
#include "toolkit/graphics/Image.h"
#include "toolkit/graphics/codecs/BmpDecoder.h"

namespace art_test {

// Names the picture in test output instead of dumping its bytes.
inline void PrintTo(const ExpectedPicture& picture, std::ostream* out) {
    *out << picture.file;
}

// GoogleTest takes only letters, digits and underscores in these names, so the file name with its
// hyphen and dot would not do.
inline std::string pictureName(const ::testing::TestParamInfo<ExpectedPicture>& info) {
    return info.param.width == 460 ? "SixCards" : "FiveCards";
}

inline std::string cardName(const ExpectedCard& card) {
    // Both lists are indexed by the enumerators' values and must keep their order.
    const char* ranks[] = {"jack", "queen", "king"};
    const char* suits[] = {"clubs", "diamonds", "hearts", "spades"};
    return std::string(ranks[static_cast<int>(card.rank)]) + " of " + suits[static_cast<int>(card.suit)];
}

// The grey panel inside a card's frame.
inline Box panelOf(const ExpectedCard& card) {
    // The left inset comes from the card; the other three sides are one pixel in.
    return {card.frame.left + card.frameLeftEdge, card.frame.top + 1, card.frame.right - 1,
            card.frame.bottom - 1};
}

// One decoded picture with its expected layout.
class PictureTest : public ::testing::TestWithParam<ExpectedPicture> {
protected:
    void SetUp() override { image_ = tk::gfx::decodeBmp(readAsset(GetParam().file)); }

    const ExpectedPicture& expected() const { return GetParam(); }
    std::uint32_t at(int x, int y) const { return image_.at(x, y); }
    int width() const { return image_.width; }
    int height() const { return image_.height; }

    int count(const Box& box, const std::function<bool(std::uint32_t)>& match) const {
        int n = 0;
        // Right and bottom belong to the box: left 3 and right 5 cover three columns.
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) n += match(at(x, y)) ? 1 : 0;
        }
        return n;
    }
    int count(const Box& box, std::uint32_t colour) const {
        return count(box, [colour](std::uint32_t p) { return p == colour; });
    }

    tk::gfx::Image image_;
};

}  // namespace art_test
