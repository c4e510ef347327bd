#include "toolkit/graphics/freetype/FreeTypeFont.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_BITMAP_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "toolkit/unicode/Win1252.h"

namespace tk::gfx {

namespace {

// a * b / c rounded half up, as the classic font mapper rounds its scaled metrics.
int scaleRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t product = a * b;
    return static_cast<int>(product >= 0 ? (product + c / 2) / c : -((-product + c / 2) / c));
}

int pixelsFrom26Dot6(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// Far beyond any window: the canvas asks only for what can reach its clip.
constexpr long long kMaxRunPixels = 1 << 28;

std::string describeByte(unsigned char c) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    return std::string("0x") + kDigits[c >> 4] + kDigits[c & 0xF];
}

}  // namespace

FreeTypeFont::FreeTypeFont(std::shared_ptr<const FreeTypeLibrary> library, const FaceFile& file,
                           const FontSpec& fontSpec)
    : library_(std::move(library)), fontSpec_(fontSpec), file_(file) {
    if (const FT_Error error = library_->openFace(file, &face_))
        throw std::runtime_error("cannot open font file " + file.path + " (FreeType error " +
                                 std::to_string(error) + ")");
    try {
        FT_Select_Charmap(face_, FT_ENCODING_UNICODE);  // symbol faces keep their own map
        family_ = face_->family_name ? face_->family_name : file.path;
        embolden_ = fontSpec.bold && (face_->style_flags & FT_STYLE_FLAG_BOLD) == 0;
        slant_ = fontSpec.italic && (face_->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
        if (FT_IS_SCALABLE(face_)) {
            sizeOutlines();
        } else if (face_->num_fixed_sizes > 0) {
            bitmapFace_ = true;
            chooseStrike();
        } else {
            throw std::runtime_error("font file " + file.path + " has neither outlines nor bitmap strikes");
        }
    } catch (...) {
        FT_Done_Face(face_);
        throw;
    }
}

FreeTypeFont::~FreeTypeFont() {
    FT_Done_Face(face_);
}

// The classic mapper takes the largest raster size that fits the request and the
// smallest one when none does. A request beyond the largest size takes a strike enlarged
// by a whole factor where one matches it exactly, as the classic mapper enlarges raster
// faces; where none does, the largest strike would leave the text short, so the font says
// so (beyondStrikes) and the engine draws it with an outline face instead. A negative
// height is compared with each strike's character height. Wine's conversion of the
// raster faces records each strike's ppem as its whole cell and so drops the internal
// leading the original carried; in those faces the leading equalled the descent, so there
// a strike's character height is its ascent.
void FreeTypeFont::chooseStrike() {
    struct Strike {
        int index;
        int size;
    };
    std::vector<Strike> strikes;
    for (int i = 0; i < face_->num_fixed_sizes; ++i) {
        if (FT_Select_Size(face_, i) != 0) continue;
        const FT_Size_Metrics& m = face_->size->metrics;
        const int ascent = pixelsFrom26Dot6(m.ascender), descent = pixelsFrom26Dot6(-m.descender);
        const int ppem = pixelsFrom26Dot6(face_->available_sizes[i].y_ppem);
        const int characterHeight = ppem == ascent + descent ? ascent : ppem;
        strikes.push_back({i, std::max(1, fontSpec_.height > 0 ? ascent + descent : characterHeight)});
    }
    if (strikes.empty()) throw std::runtime_error("font file " + file_.path + " has no usable bitmap strike");

    const int wanted = std::abs(fontSpec_.height);
    const Strike *fitting = nullptr, *smallest = nullptr, *largest = nullptr;
    for (const Strike& strike : strikes) {
        if (strike.size <= wanted && (!fitting || strike.size > fitting->size)) fitting = &strike;
        if (!smallest || strike.size < smallest->size) smallest = &strike;
        if (!largest || strike.size > largest->size) largest = &strike;
    }
    const Strike* chosen = fitting ? fitting : smallest;
    if (largest->size < wanted) {
        // The least enlargement that matches: the largest strike that divides the request.
        const Strike* multiple = nullptr;
        for (const Strike& strike : strikes)
            if (wanted % strike.size == 0 && (!multiple || strike.size > multiple->size)) multiple = &strike;
        if (multiple) {
            chosen = multiple;
            scale_ = wanted / multiple->size;
        } else {
            beyondStrikes_ = true;
        }
    }
    if (FT_Select_Size(face_, chosen->index) != 0)
        throw std::runtime_error("font file " + file_.path + " has no usable bitmap strike");
    const FT_Size_Metrics& m = face_->size->metrics;
    metrics_.ascent = pixelsFrom26Dot6(m.ascender) * scale_;
    metrics_.descent = pixelsFrom26Dot6(-m.descender) * scale_;
    measureLines(pixelsFrom26Dot6(face_->available_sizes[chosen->index].y_ppem) * scale_);
}

// Ascent and descent come from usWinAscent and usWinDescent, each scaled to the pixel
// size and rounded on its own, which is how the classic mapper sizes a TrueType cell.
void FreeTypeFont::sizeOutlines() {
    const int unitsPerEm = std::max<int>(1, face_->units_per_EM);
    int winAscent = face_->ascender, winDescent = -face_->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    const int cell = std::max(1, winAscent + winDescent);
    const int ppem = fontSpec_.height < 0 ? -fontSpec_.height
                                          : std::max(1, scaleRounded(fontSpec_.height, unitsPerEm, cell));
    if (const FT_Error error = FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem)))
        throw std::runtime_error("cannot size " + family_ + " to " + std::to_string(ppem) +
                                 " pixels (FreeType error " + std::to_string(error) + ")");
    metrics_.ascent = scaleRounded(winAscent, ppem, unitsPerEm);
    metrics_.descent = scaleRounded(winDescent, ppem, unitsPerEm);
    measureLines(ppem);
}

void FreeTypeFont::measureLines(int ppem) {
    const int unitsPerEm = std::max<int>(1, face_->units_per_EM);
    if (bitmapFace_) {
        // Raster faces carry no usable underline metrics: a one-pixel line just below
        // the baseline, as the classic raster faces drew it.
        metrics_.lineThickness = std::max(1, (metrics_.ascent + metrics_.descent) / 20);
        metrics_.underlineTop = 1;
    } else {
        metrics_.lineThickness = std::max(1, scaleRounded(face_->underline_thickness, ppem, unitsPerEm));
        // Kept inside the cell so that it is drawn within the text's box.
        const int underline =
            scaleRounded(-face_->underline_position, ppem, unitsPerEm) - metrics_.lineThickness / 2;
        metrics_.underlineTop =
            std::clamp(underline, 1, std::max(1, metrics_.descent - metrics_.lineThickness));
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const int strikeOut = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                              ? scaleRounded(os2->yStrikeoutPosition, ppem, unitsPerEm)
                              : metrics_.ascent / 3;
    metrics_.strikeOutTop = -strikeOut;
}

TextCoverage FreeTypeFont::coverage(std::string_view win1252) const {
    // The box around every glyph's ink first, in pixels right of the pen's start and down
    // from the baseline, then each glyph laid into it.
    struct Placed {
        const Glyph* glyph;
        long long x;
    };
    std::vector<Placed> placed;
    long long pen = 0, left = 0, right = 0, top = 0, bottom = 0;
    for (char c : win1252) {
        const Glyph& g = glyph(static_cast<unsigned char>(c));
        if (g.width > 0 && g.height > 0) {
            const long long x = pen + g.left, y = -g.top;
            left = placed.empty() ? x : std::min(left, x);
            right = placed.empty() ? x + g.width : std::max(right, x + g.width);
            top = placed.empty() ? y : std::min(top, y);
            bottom = placed.empty() ? y + g.height : std::max(bottom, y + g.height);
            placed.push_back({&g, x});
        }
        pen += g.advance;
    }
    TextCoverage run;
    if (placed.empty()) return run;
    if ((right - left) * (bottom - top) > kMaxRunPixels)
        throw std::length_error("cannot draw a run of " + std::to_string(win1252.size()) + " bytes in " +
                                family_ + ": its ink would cover " + std::to_string(right - left) + " x " +
                                std::to_string(bottom - top) + " pixels, more than " +
                                std::to_string(kMaxRunPixels) + " in all");
    run.left = static_cast<int>(left);
    run.top = static_cast<int>(-top);
    run.width = static_cast<int>(right - left);
    run.height = static_cast<int>(bottom - top);
    run.coverage.assign(static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height), 0);
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        const int column = static_cast<int>(p.x - left), row = -g.top - static_cast<int>(top);
        for (int y = 0; y < g.height; ++y) {
            const std::uint8_t* in = &g.coverage[static_cast<std::size_t>(y) * g.width];
            std::uint8_t* out = &run.coverage[static_cast<std::size_t>(row + y) * run.width + column];
            // Where glyphs overlap, the second covers what the first left uncovered, as
            // if each were painted in turn.
            for (int x = 0; x < g.width; ++x)
                out[x] = static_cast<std::uint8_t>(out[x] + in[x] - (out[x] * in[x] + 127) / 255);
        }
    }
    return run;
}

// Each pixel of a strike's glyph becomes a square of scale × scale, as the classic mapper
// enlarges a raster face: the text keeps its crisp steps.
FreeTypeFont::Glyph FreeTypeFont::enlarged(const Glyph& glyph, int scale) {
    Glyph big;
    big.left = glyph.left * scale;
    big.top = glyph.top * scale;
    big.width = glyph.width * scale;
    big.height = glyph.height * scale;
    big.advance = glyph.advance * scale;
    big.coverage.resize(static_cast<std::size_t>(big.width) * static_cast<std::size_t>(big.height));
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.coverage[static_cast<std::size_t>(y) * big.width + x] =
                glyph.coverage[static_cast<std::size_t>(y / scale) * glyph.width + x / scale];
    return big;
}

const FreeTypeFont::Glyph& FreeTypeFont::glyph(unsigned char win1252) const {
    std::optional<Glyph>& slot = glyphs_[win1252];
    if (!slot) slot = render(win1252);
    return *slot;
}

FreeTypeFont::Glyph FreeTypeFont::render(unsigned char win1252) const {
    const FT_UInt index = FT_Get_Char_Index(face_, unicode::win1252ToCodePoint(win1252));
    const FT_Int32 loadFlags = bitmapFace_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
    FT_Error error = FT_Load_Glyph(face_, index, loadFlags);
    FT_GlyphSlot slot = face_->glyph;
    if (!error) {
        if (slant_) FT_GlyphSlot_Oblique(slot);  // outlines only; raster faces stay upright
        if (embolden_) FT_GlyphSlot_Embolden(slot);
        if (slot->format != FT_GLYPH_FORMAT_BITMAP)
            error = FT_Render_Glyph(slot, bitmapFace_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
    }
    if (error)
        throw std::runtime_error("cannot draw byte " + describeByte(win1252) + " in " + family_ + " from " +
                                 file_.path + " (FreeType error " + std::to_string(error) + ")");

    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    const FT_Bitmap* source = &slot->bitmap;
    if (source->pixel_mode != FT_PIXEL_MODE_MONO && source->pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (FT_Bitmap_Convert(library_->get(), source, &converted, 1) != 0) {
            FT_Bitmap_Done(library_->get(), &converted);
            throw std::runtime_error("cannot convert the glyph of byte " + describeByte(win1252) + " in " +
                                     family_);
        }
        source = &converted;
    }

    Glyph glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(source->width);
    glyph.height = static_cast<int>(source->rows);
    glyph.advance = pixelsFrom26Dot6(slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    const unsigned maxLevel =
        source->pixel_mode == FT_PIXEL_MODE_GRAY ? std::max(1u, source->num_grays - 1u) : 1u;
    const int stride = source->pitch;
    for (int y = 0; y < glyph.height; ++y) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* row =
            source->buffer + (stride >= 0 ? y * stride : (glyph.height - 1 - y) * -stride);
        std::uint8_t* out = &glyph.coverage[static_cast<std::size_t>(y) * glyph.width];
        for (int x = 0; x < glyph.width; ++x) {
            unsigned level =
                source->pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1u : row[x];
            level = std::min(255u, level * 255u / maxLevel);
            // Raster faces stay crisp even where emboldening smeared their edges.
            if (bitmapFace_) level = level >= 128 ? 255 : 0;
            out[x] = static_cast<std::uint8_t>(level);
        }
    }
    FT_Bitmap_Done(library_->get(), &converted);
    return scale_ > 1 ? enlarged(glyph, scale_) : glyph;
}

}  // namespace tk::gfx
