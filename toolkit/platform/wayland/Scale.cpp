#include "toolkit/platform/wayland/Scale.h"

#include <cstdint>

namespace tk::platform::wayland {
namespace {

// Rounds numerator / denominator half away from zero; the denominator is positive.
int roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : -((-numerator + half) / denominator));
}

}  // namespace

int Scale::pixelsPerInch() const {
    return roundedQuotient(std::int64_t{96} * in120ths_, kUnit);
}

int Scale::toDevice(int logical) const {
    return roundedQuotient(std::int64_t{logical} * in120ths_, kUnit);
}

int Scale::toLogicalCeil(int device) const {
    // The least logical length whose device length, rounded as toDevice rounds, reaches
    // `device`: l × scale ≥ device − ½, so that the device size comes back unchanged.
    if (device <= 0) return 0;
    const std::int64_t denominator = std::int64_t{2} * in120ths_;
    return static_cast<int>(((std::int64_t{2} * device - 1) * kUnit + denominator - 1) / denominator);
}

int Scale::toDeviceFromFixed(int fixed256) const {
    const std::int64_t scaled = std::int64_t{fixed256} * in120ths_;
    const std::int64_t unit = std::int64_t{256} * kUnit;
    return static_cast<int>(scaled >= 0 ? scaled / unit : -((-scaled + unit - 1) / unit));
}

}  // namespace tk::platform::wayland
