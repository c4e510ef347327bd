/*
 * Carries canvas pixels to the window by way of a server-side pixmap, kept_. present() gets a
 * plan, resizes the pixmap if told to, stores the changed area in it, and then show() copies and
 * fills the window. repaint() runs only that last step, from the shown_ frame the last present()
 * left. All drawing goes through one GC, so each fill has to set the foreground first.
 */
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
        // XDestroyImage would otherwise free the data along with the header.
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
    // Without this the server would answer each XCopyArea from the pixmap with a GraphicsExpose or
    // NoExpose event.
    XSetGraphicsExposures(connection.display(), gc_, False);
}

ScreenImage::~ScreenImage() {
    if (kept_ != None) XFreePixmap(connection_.display(), kept_);
    XFreeGC(connection_.display(), gc_);
}

void ScreenImage::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    // The size the program last learnt may lag behind the server's: plan for any.
    const PresentPlan plan =
        planPresent(shown_, {{kLargestWindow, kLargestWindow}, canvas.size(), area, placement, background_});
    // The order matters: the pixmap must have the canvas's size before store() draws into it, and
    // hold the new pixels before show() copies from it. shown_ is replaced after planning, as the
    // plan is worked out against the old frame.
    if (plan.newKeptSize) resize(canvas.size());
    if (!plan.store.empty()) store(canvas, plan.store);
    shown_ = plan.shown;
    show(plan.screen);
}

void ScreenImage::repaint(gfx::Rect area) {
    show(planRepaint(shown_, area, background_));
}

void ScreenImage::setBackground(gfx::Rgb colour) {
    // Takes effect with the next present() or repaint(); nothing is drawn here.
    background_ = colour;
}

void ScreenImage::show(const ScreenUpdate& update) {
    Display* display = connection_.display();
    for (const CanvasPlacement::Part& copy : update.copies)
        XCopyArea(display, kept_, window_, gc_, copy.canvas.left, copy.canvas.top,
                  static_cast<unsigned>(copy.canvas.width), static_cast<unsigned>(copy.canvas.height),
                  copy.client.x, copy.client.y);
    if (!update.fills.empty()) {
        // Fills use the background colour, so a plan may hold them only while background_ has a
        // value.
        XSetForeground(display, gc_, connection_.format().pixel(*background_));
        for (const gfx::Rect& fill : update.fills)
            XFillRectangle(display, window_, gc_, fill.left, fill.top, static_cast<unsigned>(fill.width),
                           static_cast<unsigned>(fill.height));
    }
    XFlush(display);
}

void ScreenImage::resize(gfx::Size size) {
    Display* display = connection_.display();
    if (kept_ != None) XFreePixmap(display, kept_);
    kept_ = None;
    // X refuses a pixmap with a zero side, so an empty canvas leaves kept_ at None.
    if (size.width > 0 && size.height > 0)
        kept_ = XCreatePixmap(display, window_, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), static_cast<unsigned>(depth_));
}

void ScreenImage::store(const gfx::Canvas& canvas, gfx::Rect area) {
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
        // A depth of 24 does not settle the memory layout: a server may pack pixels in 3 bytes.
        // The canvas's 4-byte words then do not fit, and the conversion below takes over.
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
    // Rows are padded to 32 bits, so the size comes from bytes_per_line: 3 pixels of 16 bits take
    // 8 bytes, not 6. The vector is destroyed before the image header, whose deleter just clears
    // the pointer to it.
    std::vector<char> pixels(static_cast<std::size_t>(image->bytes_per_line) * height);
    image->data = pixels.data();
    // Runs of one colour are the rule (plain backgrounds): look each run's pixel up once.
    gfx::Rgb lastRgb = canvas.pixel(area.left, area.top);
    // The run starts from the area's first pixel, so the area must not be empty.
    unsigned long lastPixel = format.pixel(lastRgb);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const gfx::Rgb rgb = canvas.pixel(area.left + x, area.top + y);
            if (rgb != lastRgb) {
                lastRgb = rgb;
                lastPixel = format.pixel(rgb);
            }
            // XPutPixel packs the value by the image's own pixel size and byte order.
            XPutPixel(image.get(), x, y, lastPixel);
        }
    // This image covers just the area, so it is read from 0, 0, while the whole-canvas header
    // above is read at the area's own place.
    XPutImage(display, kept_, gc_, image.get(), 0, 0, area.left, area.top, width, height);
}

}  // namespace tk::platform::x11
