#pragma once

// A window's pixels in shared memory (wl_shm), XRGB as the canvas keeps them. The compositor
// reads a committed buffer until it releases it, so the window never draws into a buffer
// it holds: drawing goes to one it has released, brought up to date from the newest first.
// Two buffers suffice while the compositor keeps pace; a third is made only when both are
// held.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "toolkit/graphics/Geometry.h"

struct wl_buffer;
struct wl_shm;

namespace tk::platform::wayland {

class Buffer {
public:
    Buffer(wl_shm* shm, gfx::Size size);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    wl_buffer* get() const { return buffer_; }
    gfx::Size size() const { return size_; }
    std::uint32_t* row(int y) {
        return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width);
    }
    const std::uint32_t* row(int y) const {
        return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width);
    }
    void fill(gfx::Rect area, std::uint32_t colour);
    // Copies `area` of `from` (same coordinates here), cut to both buffers.
    void copyFrom(const Buffer& from, gfx::Rect area);

    bool held = false;  // committed, and not yet released by the compositor

private:
    wl_buffer* buffer_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    std::size_t bytes_ = 0;
    gfx::Size size_;
};

class Buffers {
public:
    explicit Buffers(wl_shm* shm) : shm_(shm) {}

    // A buffer of `size` the compositor does not hold, none of `keep`; buffers of other sizes
    // that nobody holds or keeps are let go of.
    Buffer& free(gfx::Size size, std::initializer_list<const Buffer*> keep);

private:
    wl_shm* shm_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace tk::platform::wayland
