/*
 * Allocates window pixels in memory shared with the compositor and hands out buffers that are free
 * to draw in. Buffer maps an anonymous file and wraps it as a wl_buffer; the release event clears
 * held, and Buffers::free reads held to choose what to reuse or drop. Neither sets held: the
 * caller must do so on commit, or free may return a buffer still being read.
 */
#include "toolkit/platform/wayland/Buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "toolkit/platform/Platform.h"

namespace tk::platform::wayland {
namespace {

const wl_buffer_listener bufferListener = {
    .release = [](void* self, wl_buffer*) { static_cast<Buffer*>(self)->held = false; },
};

[[noreturn]] void noMemory(const char* what, gfx::Size size) {
    throw WindowSystemError(std::string("cannot ") + what + " a window buffer of " +
                            std::to_string(size.width) + "x" + std::to_string(size.height) +
                            " pixels: " + std::strerror(errno));
}

}  // namespace

Buffer::Buffer(wl_shm* shm, gfx::Size size) : size_(size) {
    const std::size_t stride = static_cast<std::size_t>(size.width) * 4;
    bytes_ = stride * static_cast<std::size_t>(size.height);
    // The protocol carries the pool size as a signed 32-bit number: 32768x16384 needs 2^31 bytes,
    // one too many. No system call failed here, so errno is set by hand for the message.
    if (bytes_ > static_cast<std::size_t>(INT32_MAX)) {
        errno = EFBIG;
        noMemory("make", size);
    }
    const int fd = memfd_create("corvalina-window", MFD_CLOEXEC);
    if (fd < 0) noMemory("make", size);
    if (ftruncate(fd, static_cast<off_t>(bytes_)) != 0) {
        close(fd);
        noMemory("make", size);
    }
    void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        noMemory("map", size);
    }
    pixels_ = static_cast<std::uint32_t*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, static_cast<std::int32_t>(stride),
                                        WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and the mapping outlives
    // the descriptor, so both handles can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    // The listener keeps this address, so a Buffer must not move; the unique_ptrs in Buffers hold
    // it fixed while the vector grows.
    wl_buffer_add_listener(buffer_, &bufferListener, this);
}

Buffer::~Buffer() {
    wl_buffer_destroy(buffer_);
    munmap(pixels_, bytes_);
}

void Buffer::fill(gfx::Rect area, std::uint32_t colour) {
    const gfx::Rect cut = area.intersected({0, 0, size_.width, size_.height});
    for (int y = cut.top; y < cut.bottom(); ++y) std::fill_n(row(y) + cut.left, cut.width, colour);
}

void Buffer::copyFrom(const Buffer& from, gfx::Rect area) {
    const gfx::Rect cut = area.intersected({0, 0, size_.width, size_.height})
                              .intersected({0, 0, from.size_.width, from.size_.height});
    if (cut.empty()) return;
    for (int y = cut.top; y < cut.bottom(); ++y)
        std::memcpy(row(y) + cut.left, from.row(y) + cut.left, static_cast<std::size_t>(cut.width) * 4);
}

Buffer& Buffers::free(gfx::Size size, std::initializer_list<const Buffer*> keep) {
    const auto kept = [&](const Buffer* b) { return std::find(keep.begin(), keep.end(), b) != keep.end(); };
    // A held buffer of an old size survives this pass and goes in a later call, once released.
    std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
        return b->size() != size && !b->held && !kept(b.get());
    });
    for (const auto& b : buffers_)
        if (b->size() == size && !b->held && !kept(b.get())) return *b;
    buffers_.push_back(std::make_unique<Buffer>(shm_, size));
    return *buffers_.back();
}

}  // namespace tk::platform::wayland
