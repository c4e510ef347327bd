/*
 * Keeps the canvas's pixels in a DIB section selected into a memory DC and draws the window from
 * there. present() plans against shown_, remakes the section if its size changes, stores the new
 * pixels, then copies and fills on the window. paint() repeats part of that from the section
 * alone. shown_ has to match what the section holds, since both kinds of plan start from it.
 */
#include "toolkit/platform/win32/ScreenImage.h"

#include <cstring>
#include <stdexcept>

#include "toolkit/platform/win32/WindowClass.h"

namespace tk::platform::win32 {
namespace {

// Rgb keeps red in its high byte, COLORREF in its lowest: 0x112233 becomes 0x00332211.
COLORREF colorRef(gfx::Rgb rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

ScreenImage::ScreenImage() : memory_(CreateCompatibleDC(nullptr)) {
    if (!memory_) throw std::runtime_error("CreateCompatibleDC: " + lastErrorText());
}

ScreenImage::~ScreenImage() {
    // An empty size only frees the section, which has to leave the DC before the DC is deleted.
    resize({});
    DeleteDC(memory_);
}

void ScreenImage::resize(gfx::Size size) {
    if (bitmap_) {
        // GDI does not delete a bitmap that is selected into a DC, so the DC's first bitmap goes
        // back in before the deletion.
        SelectObject(memory_, original_);
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
        bits_ = nullptr;
    }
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
    // The bitmap the DC was created with is kept, to be swapped back in when this one goes.
    original_ = SelectObject(memory_, bitmap_);
}

void ScreenImage::present(HWND window, const gfx::Canvas& canvas, gfx::Rect area,
                          const CanvasPlacement& placement) {
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are its width and height.
    const PresentPlan plan =
        planPresent(shown_, {{client.right, client.bottom}, canvas.size(), area, placement, background()});
    if (plan.newKeptSize) {
        // What was kept goes first: should no new section be made, nothing copies from the old.
        shown_ = {};
        resize(canvas.size());
    }
    // The section is brought up to date before show(), whose copies read from it.
    store(canvas, plan.store);
    shown_ = plan.shown;
    HDC dc = GetDC(window);
    show(dc, plan.screen);
    ReleaseDC(window, dc);
}

void ScreenImage::store(const gfx::Canvas& canvas, gfx::Rect area) {
    if (area.empty()) return;
    GdiFlush();  // GDI may still be reading the section
    // A DIB section's 32-bit pixel is 0x00RRGGBB in memory, as the canvas's is.
    const auto rowBytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
    for (int y = area.top; y < area.bottom(); ++y) {
        // The section has the canvas's width, and 32-bit rows need no padding, so one index serves
        // both: at width 100, row 2 and left 5 give 205.
        const std::size_t at = static_cast<std::size_t>(y) * canvas.width() + area.left;
        std::memcpy(bits_ + at, canvas.pixels() + at, rowBytes);
    }
}

void ScreenImage::paint(HDC dc, const RECT& update) {
    show(dc, planRepaint(shown_, gfx::Rect::fromEdges(update.left, update.top, update.right, update.bottom),
                         background()));
}

void ScreenImage::show(HDC dc, const ScreenUpdate& update) {
    // Source and target share one size: parts are moved, never scaled.
    for (const CanvasPlacement::Part& copy : update.copies)
        BitBlt(dc, copy.client.x, copy.client.y, copy.canvas.width, copy.canvas.height, memory_,
               copy.canvas.left, copy.canvas.top, SRCCOPY);
    if (update.fills.empty()) return;
    HBRUSH brush = CreateSolidBrush(colorRef(background()));
    for (const gfx::Rect& fill : update.fills) {
        const RECT r{fill.left, fill.top, fill.right(), fill.bottom()};
        FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
}

// Nothing is redrawn here; the colour is picked up by the next present() or paint().
void ScreenImage::setBackground(gfx::Rgb colour) {
    background_ = colour;
}

gfx::Rgb ScreenImage::background() const {
    // The system colour is read on each call, so a change of the user's colours shows at the next
    // drawing.
    if (background_) return *background_;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return static_cast<gfx::Rgb>(GetRValue(face)) << 16 | static_cast<gfx::Rgb>(GetGValue(face)) << 8 |
           GetBValue(face);
}

}  // namespace tk::platform::win32
