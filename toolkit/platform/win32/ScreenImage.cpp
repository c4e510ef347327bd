#include "toolkit/platform/win32/ScreenImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "toolkit/platform/win32/WindowClass.h"

namespace tk::platform::win32 {
namespace {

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

void ScreenImage::present(HWND window, const gfx::Canvas& canvas, gfx::Rect area,
                          const CanvasPlacement& placement) {
    if (canvas.size() != size_) {
        resize(canvas.size());
        beyondStale_ = true;
    }
    const bool moved = placement != placement_;
    placement_ = placement;
    const gfx::Rect changed = area.intersected({0, 0, size_.width, size_.height});
    GdiFlush();  // GDI may still be reading the section
    // A DIB section's 32-bit pixel is 0x00RRGGBB in memory, as the canvas's is.
    const auto rowBytes = static_cast<std::size_t>(changed.width) * sizeof(std::uint32_t);
    for (int y = changed.top; y < changed.bottom() && !changed.empty(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * size_.width + changed.left;
        std::memcpy(bits_ + at, canvas.pixels() + at, rowBytes);
    }
    HDC dc = GetDC(window);
    if (moved || beyondStale_) {
        // Parts that moved show what they kept, not only the area sent.
        RECT client{};
        GetClientRect(window, &client);
        paint(dc, client);
        beyondStale_ = false;
    } else if (!changed.empty()) {
        copyShown(dc, placement_.toClient(size_, changed));
    }
    ReleaseDC(window, dc);
}

void ScreenImage::paint(HDC dc, const RECT& update) {
    const gfx::Rect area = gfx::Rect::fromEdges(update.left, update.top, update.right, update.bottom);
    fillBeyond(dc, area);
    copyShown(dc, area);
}

void ScreenImage::copyShown(HDC dc, gfx::Rect area) {
    if (!bitmap_) return;
    for (const CanvasPlacement::Part& part : placement_.parts(size_)) {
        const gfx::Rect shown =
            gfx::Rect{part.client.x, part.client.y, part.canvas.width, part.canvas.height}.intersected(area);
        if (shown.empty()) continue;
        BitBlt(dc, shown.left, shown.top, shown.width, shown.height, memory_,
               part.canvas.left + shown.left - part.client.x, part.canvas.top + shown.top - part.client.y,
               SRCCOPY);
    }
}

void ScreenImage::setBackground(gfx::Rgb colour) {
    if (background_ == colour) return;
    background_ = colour;
    beyondStale_ = true;
}

void ScreenImage::fillBeyond(HDC dc, gfx::Rect area) {
    const std::vector<gfx::Rect> beyond = placement_.uncovered(size_, area);
    if (beyond.empty()) return;
    // Until the program names a colour, the system's face colour: what an empty form shows.
    HBRUSH brush = background_ ? CreateSolidBrush(colorRef(*background_)) : GetSysColorBrush(COLOR_BTNFACE);
    for (const gfx::Rect& part : beyond) {
        const RECT r{part.left, part.top, part.right(), part.bottom()};
        FillRect(dc, &r, brush);
    }
    if (background_) DeleteObject(brush);
}

}  // namespace tk::platform::win32
