/*
 * Turns 32-bit ARGB pixels into an HICON that the object owns. The constructor copies the pixels
 * into a colour bitmap, pairs it with a mask and has the system build the icon from both. When no
 * icon comes of it, icon_ stays null and the other methods do nothing. WM_SETICON hands over only
 * the handle, so the object must outlive its use by the windows.
 */
#include "toolkit/platform/win32/IconHandle.h"

#include <algorithm>
#include <vector>

namespace tk::platform::win32 {

IconHandle::IconHandle(const Icon* icon) {
    if (!icon || icon->width <= 0 || icon->height <= 0 ||
        icon->argb.size() < static_cast<std::size_t>(icon->width) * icon->height)
        return;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = icon->width;
    // A negative height means rows run top-down, so the pixels can be copied in one run.
    header.bV5Height = -icon->height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HBITMAP colour =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colour) return;
    std::copy_n(icon->argb.begin(), static_cast<std::size_t>(icon->width) * icon->height,
                static_cast<std::uint32_t*>(bits));
    // The alpha channel decides; the mask only has to be there.
    const std::vector<BYTE> clear(static_cast<std::size_t>((icon->width + 15) / 16 * 2) * icon->height, 0);
    // Mask rows are padded to 16 bits: a width of 17 takes (17 + 15) / 16 * 2 = 4 bytes a row.
    HBITMAP mask = CreateBitmap(icon->width, icon->height, 1, 1, clear.data());
    ICONINFO info{TRUE, 0, 0, mask, colour};
    icon_ = CreateIconIndirect(&info);
    // The system copied both bitmaps into the icon, so they are deleted whether or not it was
    // made.
    DeleteObject(mask);
    DeleteObject(colour);
}

IconHandle::~IconHandle() {
    if (icon_) DestroyIcon(icon_);
}

void IconHandle::applyTo(HWND window) const {
    if (!icon_) return;
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

}  // namespace tk::platform::win32
