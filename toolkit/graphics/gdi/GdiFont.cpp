#include "toolkit/graphics/gdi/GdiFont.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "toolkit/unicode/Utf16.h"
#include "toolkit/unicode/Win1252.h"

namespace tk::gfx {

namespace {

// Far beyond any window: the canvas asks only for what can reach its clip.
constexpr long long kMaxRunPixels = 1 << 28;

// The outline metrics of the selected font, or nothing for a raster face, which has none.
std::vector<std::byte> outlineMetrics(HDC dc) {
    const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size < sizeof(OUTLINETEXTMETRICW)) return {};
    std::vector<std::byte> buffer(size);
    if (GetOutlineTextMetricsW(dc, size, reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data())) == 0)
        return {};
    return buffer;
}

// The outline metrics hold their strings as offsets from the structure's start.
std::string stringIn(const std::vector<std::byte>& outlineBuffer, const char* offsetField) {
    const auto offset = reinterpret_cast<std::uintptr_t>(offsetField);
    if (offset < sizeof(OUTLINETEXTMETRICW) || offset >= outlineBuffer.size()) return {};
    const auto* first = reinterpret_cast<const wchar_t*>(outlineBuffer.data() + offset);
    const std::size_t room = (outlineBuffer.size() - offset) / sizeof(wchar_t);
    return unicode::wideToUtf8(std::wstring_view(first, std::find(first, first + room, L'\0')));
}

std::string describe(const FontSpec& fontSpec) {
    return "font \"" + fontSpec.name + "\" at height " + std::to_string(fontSpec.height);
}

// Underline and strike-out are drawn by the canvas from the metrics, so GDI is never asked
// for them. Grey anti-aliasing: the coverage is one channel, which ClearType's coloured
// fringes could not go into.
LOGFONTW logicalFont(const FontSpec& fontSpec) {
    LOGFONTW logical{};
    logical.lfHeight = fontSpec.height;
    logical.lfWeight = fontSpec.bold ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = fontSpec.italic ? TRUE : FALSE;
    logical.lfCharSet = DEFAULT_CHARSET;
    logical.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logical.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logical.lfQuality = ANTIALIASED_QUALITY;
    logical.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A name longer than a face name can be names no face: GDI's own choice, as for any
    // missing family.
    const std::wstring name = unicode::utf8ToWide(fontSpec.name);
    if (name.size() < LF_FACESIZE) std::copy(name.begin(), name.end(), logical.lfFaceName);
    return logical;
}

}  // namespace

GdiFont::GdiFont(const FontSpec& fontSpec) : fontSpec_(fontSpec) {
    const LOGFONTW logical = logicalFont(fontSpec);
    font_.reset(CreateFontIndirectW(&logical));
    if (!font_) throw std::runtime_error("GDI cannot create the " + describe(fontSpec));
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) throw std::runtime_error("GDI has no device context to measure the " + describe(fontSpec));
    // Selected for the font's life; the DC goes before the font (members die in reverse).
    SelectObject(dc_.get(), font_.get());
    measure();
}

void GdiFont::measure() {
    TEXTMETRICW text{};
    wchar_t face[LF_FACESIZE] = {};
    if (!GetTextMetricsW(dc_.get(), &text) || GetTextFaceW(dc_.get(), LF_FACESIZE, face) == 0)
        throw std::runtime_error("GDI cannot measure the " + describe(fontSpec_));
    metrics_.ascent = static_cast<int>(text.tmAscent);
    metrics_.descent = static_cast<int>(text.tmDescent);
    const std::vector<std::byte> outlineBuffer = outlineMetrics(dc_.get());
    const auto* outline =
        outlineBuffer.empty() ? nullptr : reinterpret_cast<const OUTLINETEXTMETRICW*>(outlineBuffer.data());
    measureLines(outline);
    // GDI names a face it took from FontSubstitutes by the name asked for; the face's own
    // name is the one its file carries.
    family_ = outline ? stringIn(outlineBuffer, outline->otmpFamilyName) : std::string();
    if (family_.empty()) family_ = unicode::wideToUtf8(face);
    for (int byte = 0; byte < 256; ++byte) {
        const auto character =
            static_cast<UINT>(unicode::win1252ToCodePoint(static_cast<unsigned char>(byte)));
        INT width = 0;
        if (!GetCharWidth32W(dc_.get(), character, character, &width))
            throw std::runtime_error("GDI cannot measure byte " + std::to_string(byte) + " in the " +
                                     describe(fontSpec_));
        advances_[static_cast<std::size_t>(byte)] = width;
    }
}

// The bars as the FreeType engine places them, so both builds underline alike: outline
// faces from their own underline and strike-out metrics, raster faces a thin line just
// below the baseline.
void GdiFont::measureLines(const OUTLINETEXTMETRICW* outline) {
    metrics_.strikeOutTop = -(metrics_.ascent / 3);
    if (!outline) {
        metrics_.lineThickness = std::max(1, (metrics_.ascent + metrics_.descent) / 20);
        metrics_.underlineTop = 1;
        return;
    }
    metrics_.lineThickness = std::max(1, static_cast<int>(outline->otmsUnderscoreSize));
    const int underline = -outline->otmsUnderscorePosition - metrics_.lineThickness / 2;
    metrics_.underlineTop = std::clamp(underline, 1, std::max(1, metrics_.descent - metrics_.lineThickness));
    if (outline->otmsStrikeoutPosition > 0) metrics_.strikeOutTop = -outline->otmsStrikeoutPosition;
}

TextCoverage GdiFont::coverage(std::string_view win1252) const {
    TextCoverage run;
    if (win1252.empty()) return run;
    std::wstring wide;
    std::vector<INT> advances;
    wide.reserve(win1252.size());
    advances.reserve(win1252.size());
    long long penEnd = 0;
    for (char c : win1252) {
        const auto byte = static_cast<unsigned char>(c);
        wide.push_back(static_cast<wchar_t>(unicode::win1252ToCodePoint(byte)));
        advances.push_back(advances_[byte]);
        penEnd += advances_[byte];
    }

    // Drawn with a margin of a whole cell all round: ink that leans out of the cell (italic
    // overhangs, accents above a tight ascent) is kept, then the box is cut to the ink.
    const int cell = metrics_.ascent + metrics_.descent;
    const int margin = std::max(1, cell);
    const long long width = penEnd + 2LL * margin, height = cell + 2LL * margin;
    if (width * height > kMaxRunPixels || width > INT_MAX)
        throw std::length_error("cannot draw a run of " + std::to_string(win1252.size()) + " bytes in " +
                                family_ + ": it would cover " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels, more than " +
                                std::to_string(kMaxRunPixels) + " in all");

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const gdi::BitmapHandle bitmap(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        throw std::runtime_error("GDI cannot make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " bitmap to draw " + family_ + " in");
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const std::size_t stride = static_cast<std::size_t>(width);
    {
        const gdi::Selection selected(dc_.get(), bitmap.get());
        std::memset(bits, 0, stride * static_cast<std::size_t>(height) * 4);
        SetTextColor(dc_.get(), RGB(255, 255, 255));
        SetBkMode(dc_.get(), TRANSPARENT);
        SetTextAlign(dc_.get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        // The advances given outright, so the ink stands exactly where the layout measured it.
        if (!ExtTextOutW(dc_.get(), margin, margin + metrics_.ascent, 0, nullptr, wide.data(),
                         static_cast<UINT>(wide.size()), advances.data()))
            throw std::runtime_error("GDI cannot draw a run of " + std::to_string(win1252.size()) +
                                     " bytes in " + family_);
        GdiFlush();
    }

    // White on black: each pixel's brightness is the ink's coverage.
    const auto inkAt = [&](std::size_t x, std::size_t y) {
        const std::uint32_t p = pixels[y * stride + x];
        return static_cast<std::uint8_t>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
    };
    std::size_t left = stride, right = 0, top = static_cast<std::size_t>(height), bottom = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        for (std::size_t x = 0; x < stride; ++x)
            if (inkAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left) return run;
    run.left = static_cast<int>(left) - margin;
    run.top = margin + metrics_.ascent - static_cast<int>(top);
    run.width = static_cast<int>(right - left);
    run.height = static_cast<int>(bottom - top);
    run.coverage.reserve(static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height));
    for (std::size_t y = top; y < bottom; ++y)
        for (std::size_t x = left; x < right; ++x) run.coverage.push_back(inkAt(x, y));
    return run;
}

}  // namespace tk::gfx
