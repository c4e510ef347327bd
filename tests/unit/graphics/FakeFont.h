#pragma once

// A font engine with no rasteriser behind it, so that the text path can be checked pixel
// by pixel without FreeType. Every byte draws the same 2x3 glyph, three pixels apart: full,
// half and no coverage, its top one pixel below the cell's top and its last row on the
// baseline's row, so placement and blending both show:
//
//     #+
//     .#
//     ##   <- baseline row (ascent 4, descent 1)

#include <memory>
#include <string>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontEngine.h"

namespace tk::gfx::test {

class FakeFont final : public Font {
public:
    static constexpr int kAdvance = 3;

    explicit FakeFont(FontSpec fontSpec = {}) : fontSpec_(std::move(fontSpec)) {}

    const FontSpec& fontSpec() const override { return fontSpec_; }
    std::string family() const override { return "Fake"; }
    const FontMetrics& metrics() const override { return metrics_; }
    int advance(unsigned char) const override { return kAdvance; }
    TextCoverage coverage(std::string_view win1252) const override {
        static constexpr std::uint8_t kGlyph[3][2] = {{255, 128}, {0, 255}, {255, 255}};
        runsAskedFor.emplace_back(win1252);
        TextCoverage run;
        if (win1252.empty()) return run;
        run.top = 3;
        run.width = kAdvance * static_cast<int>(win1252.size() - 1) + 2;
        run.height = 3;
        run.coverage.assign(static_cast<std::size_t>(run.width * run.height), 0);
        for (std::size_t i = 0; i < win1252.size(); ++i)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 2; ++x)
                    run.coverage[static_cast<std::size_t>(y * run.width) + kAdvance * i + x] = kGlyph[y][x];
        run.coverage.resize(run.coverage.size() - coverageShortBy);
        return run;
    }

    FontMetrics metrics_{4, 1, 1, -2, 1};
    std::size_t coverageShortBy = 0;                // spoils the coverage it hands out
    mutable std::vector<std::string> runsAskedFor;  // every run, in order

private:
    FontSpec fontSpec_;
};

// Opens a FakeFont for every FontSpec, and remembers what it opened.
class FakeFontEngine final : public FontEngine {
public:
    std::shared_ptr<const Font> open(const FontSpec& fontSpec) override {
        opened.push_back(std::make_shared<FakeFont>(fontSpec));
        return opened.back();
    }

    std::vector<std::shared_ptr<FakeFont>> opened;
};

}  // namespace tk::gfx::test
