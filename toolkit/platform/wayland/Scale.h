#pragma once

// A window's scale: how many device pixels a compositor's logical pixel takes, in 120ths
// (the unit of fractional scaling; integer scales are whole multiples of 120). The core lays
// its forms out at 96 dpi times the scale and draws at device pixels, so text is never
// stretched; the compositor is told sizes and hears positions in logical pixels.

namespace tk::platform::wayland {

class Scale {
public:
    static constexpr int kUnit = 120;

    constexpr Scale() = default;
    static constexpr Scale integral(int factor) { return Scale(factor * kUnit); }
    static constexpr Scale fractional(int in120ths) { return Scale(in120ths); }

    int in120ths() const { return in120ths_; }
    bool isIntegral() const { return in120ths_ % kUnit == 0; }
    // The whole factor a buffer is drawn at for wl_surface.set_buffer_scale: the scale rounded up.
    int bufferFactor() const { return (in120ths_ + kUnit - 1) / kUnit; }
    // The density the form is laid out at: 96 at 1, 120 at 1.25, 144 at 1.5, 192 at 2.
    int pixelsPerInch() const;
    // A logical length or position in device pixels, rounded half away from zero as
    // fractional scaling rounds.
    int toDevice(int logical) const;
    // A device length in logical pixels: the least logical length that shows at least as many
    // device pixels, so that a box told to the compositor holds the device box drawn.
    int toLogicalCeil(int device) const;
    // A logical position (wl_fixed_t's 1/256 pixels) in device pixels, rounded down.
    int toDeviceFromFixed(int fixed256) const;

    friend bool operator==(Scale, Scale) = default;

private:
    explicit constexpr Scale(int in120ths) : in120ths_(in120ths < 1 ? kUnit : in120ths) {}
    int in120ths_ = kUnit;
};

}  // namespace tk::platform::wayland
