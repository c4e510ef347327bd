#include "toolkit/platform/x11/ScreenImage.h"

#include <bit>
#include <memory>
#include <vector>

#include "toolkit/graphics/ColourBands.h"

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

// X sizes and places are 16-bit: no window reaches past this.
constexpr int kLargestWindow = 32767;

}  // namespace

ScreenImage::ScreenImage(Connection& connection, ::Window window)
    : connection_(connection),
      window_(window),
      gc_(XCreateGC(connection.display(), window, 0, nullptr)),
      visual_(connection.format().visual()),
      depth_(connection.format().depth()) {
    XSetGraphicsExposures(connection.display(), gc_, False);
}

ScreenImage::~ScreenImage() {
    if (kept_ != None) XFreePixmap(connection_.display(), kept_);
    XFreeGC(connection_.display(), gc_);
}

void ScreenImage::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    if (canvas.size() != size_) resize(canvas.size());
    const bool moved = placement != placement_;
    placement_ = placement;
    if (beyondStale_ || moved) {
        fillBeyond({0, 0, kLargestWindow, kLargestWindow});
        beyondStale_ = !background_;
    }
    area = area.intersected({0, 0, size_.width, size_.height});
    if (!area.empty()) send(canvas, area);
    // Parts that moved show what they kept, not only the area sent.
    if (moved)
        repaint({0, 0, kLargestWindow, kLargestWindow});
    else if (!area.empty())
        repaint(placement_.toClient(size_, area));
    XFlush(connection_.display());
}

void ScreenImage::repaint(gfx::Rect area) {
    fillBeyond(area);
    if (kept_ == None) return;
    for (const CanvasPlacement::Part& part : placement_.parts(size_)) {
        const gfx::Rect shown =
            gfx::Rect{part.client.x, part.client.y, part.canvas.width, part.canvas.height}.intersected(area);
        if (shown.empty()) continue;
        XCopyArea(connection_.display(), kept_, window_, gc_, part.canvas.left + shown.left - part.client.x,
                  part.canvas.top + shown.top - part.client.y, static_cast<unsigned>(shown.width),
                  static_cast<unsigned>(shown.height), shown.left, shown.top);
    }
    XFlush(connection_.display());
}

void ScreenImage::setBackground(gfx::Rgb colour) {
    const unsigned long pixel = connection_.format().pixel(colour);
    if (background_ == pixel) return;
    background_ = pixel;
    beyondStale_ = true;
}

void ScreenImage::fillBeyond(gfx::Rect area) {
    if (!background_) return;
    XSetForeground(connection_.display(), gc_, *background_);
    for (const gfx::Rect& part : placement_.uncovered(size_, area))
        XFillRectangle(connection_.display(), window_, gc_, part.left, part.top,
                       static_cast<unsigned>(part.width), static_cast<unsigned>(part.height));
}

void ScreenImage::resize(gfx::Size size) {
    Display* display = connection_.display();
    // What showed beyond a larger canvas stays on screen (bit gravity) unless filled.
    beyondStale_ = true;
    if (kept_ != None) XFreePixmap(display, kept_);
    kept_ = None;
    size_ = size;
    if (size.width > 0 && size.height > 0)
        kept_ = XCreatePixmap(display, window_, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), static_cast<unsigned>(depth_));
}

void ScreenImage::send(const gfx::Canvas& canvas, gfx::Rect area) {
    for (const gfx::ColourBand& band : gfx::splitIntoColourBands(canvas, area)) {
        if (band.fill)
            fillKept(band.rect, *band.fill);
        else
            sendPixels(canvas, band.rect);
    }
}

void ScreenImage::fillKept(gfx::Rect area, gfx::Rgb colour) {
    Display* display = connection_.display();
    XSetForeground(display, gc_, connection_.format().pixel(colour));
    XFillRectangle(display, kept_, gc_, area.left, area.top, static_cast<unsigned>(area.width),
                   static_cast<unsigned>(area.height));
}

void ScreenImage::sendPixels(const gfx::Canvas& canvas, gfx::Rect area) {
    Display* display = connection_.display();
    const auto width = static_cast<unsigned>(area.width), height = static_cast<unsigned>(area.height);
    ScreenFormat& format = connection_.format();
    if (format.takesCanvasPixels()) {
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
    // Any other visual (16 or 30 bits, a colormap): convert just the area.
    ImageHeader image(XCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                   width, height, 32, 0));
    if (!image) return;
    std::vector<char> pixels(static_cast<std::size_t>(image->bytes_per_line) * height);
    image->data = pixels.data();
    // Runs of one colour are the rule (plain backgrounds): look each run's pixel up once.
    gfx::Rgb lastRgb = canvas.pixel(area.left, area.top);
    unsigned long lastPixel = format.pixel(lastRgb);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const gfx::Rgb rgb = canvas.pixel(area.left + x, area.top + y);
            if (rgb != lastRgb) {
                lastRgb = rgb;
                lastPixel = format.pixel(rgb);
            }
            XPutPixel(image.get(), x, y, lastPixel);
        }
    XPutImage(display, kept_, gc_, image.get(), 0, 0, area.left, area.top, width, height);
}

}  // namespace tk::platform::x11
