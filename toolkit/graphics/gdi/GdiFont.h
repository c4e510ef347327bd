#pragma once

// Internal to the GDI engine: a Font backed by one GDI font. The font keeps a memory device
// context of its own with the font selected: the metrics and the 256 advances are read once,
// and each run is drawn by ExtTextOutW into a 32-bit DIB section whose ink is read back as
// coverage.

#include <array>
#include <string>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/gdi/GdiObjects.h"

namespace tk::gfx {

class GdiFont final : public Font {
public:
    explicit GdiFont(const FontSpec& fontSpec);

    const FontSpec& fontSpec() const override { return fontSpec_; }
    std::string family() const override { return family_; }
    const FontMetrics& metrics() const override { return metrics_; }
    int advance(unsigned char win1252) const override { return advances_[win1252]; }
    TextCoverage coverage(std::string_view win1252) const override;

private:
    void measure();
    void measureLines(const OUTLINETEXTMETRICW* outline);

    FontSpec fontSpec_;
    gdi::FontHandle font_;
    gdi::DcHandle dc_;
    std::string family_;
    FontMetrics metrics_;
    std::array<int, 256> advances_{};
};

}  // namespace tk::gfx
