/*
 * Walks the rows once, finding in each the span of columns that differ from the plain colour.
 * Neighbouring rows gather into one band while they agree on having such columns or having none.
 * When that changes, the band is emitted as one to three rectangles and the next begins.
 */
#include "toolkit/graphics/ColourBands.h"

#include <algorithm>

namespace tk::gfx {
namespace {

// Columns [first, last) of the row that differ from `plain`; first == last when none do.
struct RowInk {
    int first = 0;
    int last = 0;
    bool empty() const { return first == last; }
};

RowInk inkOf(const Pixel* row, int width, Pixel plain) {
    int first = 0;
    while (first < width && row[first] == plain) ++first;
    if (first == width) return {};
    // No bounds check is needed here: row[first] differs from plain, so the scan stops there at
    // the latest.
    int last = width;
    while (row[last - 1] == plain) --last;
    return {first, last};
}

}  // namespace

std::vector<ColourBand> splitIntoColourBands(const Canvas& canvas, Rect area) {
    area = area.intersected({0, 0, canvas.width(), canvas.height()});
    std::vector<ColourBand> bands;
    if (area.empty()) return bands;
    const Pixel* const pixels = canvas.pixels();
    const auto rowAt = [&](int y) {
        return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width()) + area.left;
    };
    const Pixel plain = rowAt(area.top)[0];

    const auto emit = [&](int top, int bottom, RowInk ink) {
        if (ink.empty()) {
            bands.push_back({{area.left, top, area.width, bottom - top}, plain});
            return;
        }
        if (ink.first > 0) bands.push_back({{area.left, top, ink.first, bottom - top}, plain});
        bands.push_back({{area.left + ink.first, top, ink.last - ink.first, bottom - top}, std::nullopt});
        if (ink.last < area.width)
            bands.push_back({{area.left + ink.last, top, area.width - ink.last, bottom - top}, plain});
    };

    int bandTop = area.top;
    RowInk bandInk = inkOf(rowAt(area.top), area.width, plain);
    for (int y = area.top + 1; y < area.bottom(); ++y) {
        const RowInk ink = inkOf(rowAt(y), area.width, plain);
        if (ink.empty() == bandInk.empty()) {
            // Spans [2, 5) and [4, 9) merge to [2, 9), so the unfilled rectangle may also cover
            // plain pixels.
            if (!ink.empty())
                bandInk = {std::min(bandInk.first, ink.first), std::max(bandInk.last, ink.last)};
            continue;
        }
        emit(bandTop, y, bandInk);
        bandTop = y;
        bandInk = ink;
    }
    // The loop emits a band only on meeting a row of the other kind, so the last one is still
    // open.
    emit(bandTop, area.bottom(), bandInk);
    return bands;
}

}  // namespace tk::gfx
