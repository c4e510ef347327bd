#pragma once

// Internal to the GDI engine: owners of GDI handles, each released once by whoever holds it.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace tk::gfx::gdi {

struct DeleteObjectHandle {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DeleteDcHandle {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, DeleteObjectHandle>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteObjectHandle>;
using DcHandle = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDcHandle>;

// Selects an object into a device context for one scope and puts the previous one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace tk::gfx::gdi
