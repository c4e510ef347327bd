#include "toolkit/platform/x11/ScreenImage.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstring>
#include <stdexcept>

namespace tk::platform::x11 {
namespace {

// Canvas pixels are 0x00RRGGBB; most servers take exactly that as a 32-bit little-endian word.
bool matchesCanvasFormat(const XImage& image, const Visual& visual) {
    return image.bits_per_pixel == 32 && visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 &&
           visual.blue_mask == 0xFF && image.byte_order == LSBFirst;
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
    release();
    XFreeGC(connection_.display(), gc_);
}

void ScreenImage::present(const gfx::Canvas& canvas, gfx::Rect area) {
    if (canvas.size() != size_) allocate(canvas.size());
    area = area.intersected({0, 0, size_.width, size_.height});
    if (area.empty() || !image_) return;
    if (sharedPutPending_) {
        XSync(connection_.display(), False);
        sharedPutPending_ = false;
    }
    copy(canvas, area);
    put(area);
}

void ScreenImage::repaint(gfx::Rect area) {
    area = area.intersected({0, 0, size_.width, size_.height});
    if (!area.empty() && image_) put(area);
}

void ScreenImage::allocate(gfx::Size size) {
    release();
    size_ = size;
    if (size.width <= 0 || size.height <= 0) return;
    if (!allocateShared(size)) allocatePlain(size);
    // Our pixels are written in the host's order; Xlib swaps for a server that differs.
    if (!shared_) image_->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
}

bool ScreenImage::allocateShared(gfx::Size size) {
    Display* display = connection_.display();
    if (connection_.sharedMemory == Connection::SharedMemory::Unavailable) return false;
    if (connection_.sharedMemory == Connection::SharedMemory::Unknown && !XShmQueryExtension(display)) {
        connection_.sharedMemory = Connection::SharedMemory::Unavailable;
        return false;
    }
    XImage* image =
        XShmCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                        static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    if (!image) return false;
    const auto bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(size.height);
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &segment_);
    if (attached && connection_.sharedMemory == Connection::SharedMemory::Unknown) {
        // A server on another machine, or in another IPC namespace, refuses the attach with an
        // error the connection ignores: a put that reports its completion tells the two apart.
        XShmPutImage(display, window_, gc_, image, 0, 0, 0, 0, 1, 1, True);
        XSync(display, False);
        XEvent completion;
        attached = XCheckTypedEvent(display, XShmGetEventBase(display) + ShmCompletion, &completion);
        connection_.sharedMemory =
            attached ? Connection::SharedMemory::Available : Connection::SharedMemory::Unavailable;
    } else if (attached) {
        XSync(display, False);
    }
    // Marked for removal now, the segment goes away with the last detach, even after a crash.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        segment_ = {};
        return false;
    }
    image_ = image;
    shared_ = true;
    return true;
}

void ScreenImage::allocatePlain(gfx::Size size) {
    image_ = XCreateImage(connection_.display(), visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), 32, 0);
    if (!image_) throw std::runtime_error("cannot create an image of the window's size for the X server");
    plainPixels_.assign(
        static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(size.height), 0);
    image_->data = plainPixels_.data();
}

void ScreenImage::release() {
    if (!image_) return;
    if (shared_) {
        XShmDetach(connection_.display(), &segment_);
        XSync(connection_.display(), False);
        shmdt(segment_.shmaddr);
        segment_ = {};
        shared_ = false;
        sharedPutPending_ = false;
    }
    image_->data = nullptr;  // the pixels belong to us or to the segment, not to Xlib
    XDestroyImage(image_);
    image_ = nullptr;
    plainPixels_ = {};
}

void ScreenImage::copy(const gfx::Canvas& canvas, gfx::Rect area) {
    const gfx::Pixel* source = canvas.pixels();
    const auto canvasWidth = static_cast<std::size_t>(canvas.width());
    if (matchesCanvasFormat(*image_, *visual_)) {
        for (int y = area.top; y < area.bottom(); ++y) {
            const gfx::Pixel* row = source + static_cast<std::size_t>(y) * canvasWidth + area.left;
            char* target = image_->data + static_cast<std::ptrdiff_t>(y) * image_->bytes_per_line +
                           static_cast<std::ptrdiff_t>(area.left) * 4;
            std::memcpy(target, row, static_cast<std::size_t>(area.width) * 4);
        }
        return;
    }
    for (int y = area.top; y < area.bottom(); ++y)
        for (int x = area.left; x < area.right(); ++x) {
            const gfx::Pixel rgb =
                source[static_cast<std::size_t>(y) * canvasWidth + static_cast<std::size_t>(x)];
            const unsigned long pixel = scaledChannel((rgb >> 16) & 0xFF, visual_->red_mask) |
                                        scaledChannel((rgb >> 8) & 0xFF, visual_->green_mask) |
                                        scaledChannel(rgb & 0xFF, visual_->blue_mask);
            XPutPixel(image_, x, y, pixel);
        }
}

void ScreenImage::put(gfx::Rect area) {
    const auto width = static_cast<unsigned>(area.width), height = static_cast<unsigned>(area.height);
    if (shared_) {
        XShmPutImage(connection_.display(), window_, gc_, image_, area.left, area.top, area.left, area.top,
                     width, height, False);
        sharedPutPending_ = true;
    } else {
        XPutImage(connection_.display(), window_, gc_, image_, area.left, area.top, area.left, area.top,
                  width, height);
    }
    XFlush(connection_.display());
}

}  // namespace tk::platform::x11
