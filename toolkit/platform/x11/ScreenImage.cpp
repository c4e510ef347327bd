#include "toolkit/platform/x11/ScreenImage.h"

#include <bit>
#include <memory>
#include <vector>

namespace tk::platform::x11 {
namespace {

struct ImageHeaderDeleter {
    // The pixels belong to the canvas or to a vector of ours, never to Xlib.
    void operator()(XImage* image) const {
        image->data = nullptr;
        XDestroyImage(image);
    }
};
using ImageHeader = std::unique_ptr<XImage, ImageHeaderDeleter>;

// Canvas pixels are 0x00RRGGBB words; a 24- or 32-bit TrueColor server takes them as they are.
bool takesCanvasPixels(const Visual& visual, int depth) {
    return (depth == 24 || depth == 32) && visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 &&
           visual.blue_mask == 0xFF;
}

unsigned long scaledChannel(std::uint32_t value8, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value =
        bits >= 8 ? static_cast<unsigned long>(value8) << (bits - 8) : value8 >> (8 - bits);
    return (value << shift) & mask;
}

}  // namespace

ScreenImage::ScreenImage(Connection& connection, ::Window window)
    : connection_(connection),
      window_(window),
      gc_(XCreateGC(connection.display(), window, 0, nullptr)),
      visual_(DefaultVisual(connection.display(), connection.screen())),
      depth_(DefaultDepth(connection.display(), connection.screen())) {
    XSetGraphicsExposures(connection.display(), gc_, False);
}

ScreenImage::~ScreenImage() {
    if (kept_ != None) XFreePixmap(connection_.display(), kept_);
    XFreeGC(connection_.display(), gc_);
}

void ScreenImage::present(const gfx::Canvas& canvas, gfx::Rect area) {
    if (canvas.size() != size_) resize(canvas.size());
    area = area.intersected({0, 0, size_.width, size_.height});
    if (area.empty()) return;
    send(canvas, area);
    repaint(area);
}

void ScreenImage::repaint(gfx::Rect area) {
    area = area.intersected({0, 0, size_.width, size_.height});
    if (area.empty() || kept_ == None) return;
    XCopyArea(connection_.display(), kept_, window_, gc_, area.left, area.top,
              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.left, area.top);
    XFlush(connection_.display());
}

void ScreenImage::resize(gfx::Size size) {
    Display* display = connection_.display();
    if (kept_ != None) XFreePixmap(display, kept_);
    kept_ = None;
    size_ = size;
    if (size.width > 0 && size.height > 0)
        kept_ = XCreatePixmap(display, window_, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), static_cast<unsigned>(depth_));
}

void ScreenImage::send(const gfx::Canvas& canvas, gfx::Rect area) {
    Display* display = connection_.display();
    const auto width = static_cast<unsigned>(area.width), height = static_cast<unsigned>(area.height);
    if (takesCanvasPixels(*visual_, depth_)) {
        // An image header over the whole canvas: Xlib sends just the area's rows from it.
        ImageHeader image(XCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                       const_cast<char*>(reinterpret_cast<const char*>(canvas.pixels())),
                                       static_cast<unsigned>(canvas.width()),
                                       static_cast<unsigned>(canvas.height()), 32, 0));
        if (image && image->bits_per_pixel == 32) {
            // Our words are in the host's order; Xlib swaps them for a server that differs.
            image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
            XPutImage(display, kept_, gc_, image.get(), area.left, area.top, area.left, area.top, width,
                      height);
            return;
        }
    }
    // Any other visual (16-bit colour, say): convert just the area.
    ImageHeader image(XCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                   width, height, 32, 0));
    if (!image) return;
    std::vector<char> pixels(static_cast<std::size_t>(image->bytes_per_line) * height);
    image->data = pixels.data();
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const gfx::Rgb rgb = canvas.pixel(area.left + x, area.top + y);
            XPutPixel(image.get(), x, y,
                      scaledChannel((rgb >> 16) & 0xFF, visual_->red_mask) |
                          scaledChannel((rgb >> 8) & 0xFF, visual_->green_mask) |
                          scaledChannel(rgb & 0xFF, visual_->blue_mask));
        }
    XPutImage(display, kept_, gc_, image.get(), 0, 0, area.left, area.top, width, height);
}

}  // namespace tk::platform::x11
