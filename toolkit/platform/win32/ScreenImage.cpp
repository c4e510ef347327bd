#include "toolkit/platform/win32/ScreenImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "toolkit/platform/win32/WindowClass.h"

namespace tk::platform::win32 {
namespace {

RECT intersection(const RECT& a, const RECT& b) {
    RECT both{};
    IntersectRect(&both, &a, &b);
    return both;
}

COLORREF colorRef(gfx::Rgb rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

ScreenImage::ScreenImage() : memory_(CreateCompatibleDC(nullptr)) {
    if (!memory_) throw std::runtime_error("CreateCompatibleDC: " + lastErrorText());
}

ScreenImage::~ScreenImage() {
    resize({});
    DeleteDC(memory_);
}

void ScreenImage::resize(gfx::Size size) {
    if (bitmap_) {
        SelectObject(memory_, original_);
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
        bits_ = nullptr;
    }
    size_ = {};
    if (size.width <= 0 || size.height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;  // rows top-down, as in the canvas
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) throw std::runtime_error("CreateDIBSection: " + lastErrorText());
    bits_ = static_cast<std::uint32_t*>(bits);
    original_ = SelectObject(memory_, bitmap_);
    size_ = size;
}

void ScreenImage::present(HWND window, const gfx::Canvas& canvas, gfx::Rect area) {
    if (canvas.size() != size_) {
        resize(canvas.size());
        beyondStale_ = true;
    }
    const RECT kept{0, 0, size_.width, size_.height};
    const RECT changed =
        intersection(kept, {area.left, area.top, area.left + area.width, area.top + area.height});
    GdiFlush();  // GDI may still be reading the section
    // A DIB section's 32-bit pixel is 0x00RRGGBB in memory, as the canvas's is.
    const auto rowBytes = static_cast<std::size_t>(changed.right - changed.left) * sizeof(std::uint32_t);
    for (int y = changed.top; y < changed.bottom && rowBytes > 0; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * size_.width + changed.left;
        std::memcpy(bits_ + at, canvas.pixels() + at, rowBytes);
    }
    HDC dc = GetDC(window);
    if (!IsRectEmpty(&changed))
        BitBlt(dc, changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top,
               memory_, changed.left, changed.top, SRCCOPY);
    if (beyondStale_) {
        RECT client{};
        GetClientRect(window, &client);
        fillBeyond(window, dc, client);
        beyondStale_ = false;
    }
    ReleaseDC(window, dc);
}

void ScreenImage::paint(HWND window, HDC dc, const RECT& update) {
    const RECT shown = intersection(update, {0, 0, size_.width, size_.height});
    if (!IsRectEmpty(&shown))
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, memory_,
               shown.left, shown.top, SRCCOPY);
    fillBeyond(window, dc, update);
}

void ScreenImage::setBackground(gfx::Rgb colour) {
    if (background_ == colour) return;
    background_ = colour;
    beyondStale_ = true;
}

void ScreenImage::fillBeyond(HWND window, HDC dc, const RECT& area) {
    RECT client{};
    GetClientRect(window, &client);
    const RECT right = intersection(area, {size_.width, 0, client.right, client.bottom});
    const RECT below =
        intersection(area, {0, size_.height, std::min<LONG>(size_.width, client.right), client.bottom});
    if (IsRectEmpty(&right) && IsRectEmpty(&below)) return;
    // Until the program names a colour, the system's face colour: what an empty form shows.
    HBRUSH brush = background_ ? CreateSolidBrush(colorRef(*background_)) : GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &right, brush);
    FillRect(dc, &below, brush);
    if (background_) DeleteObject(brush);
}

}  // namespace tk::platform::win32
