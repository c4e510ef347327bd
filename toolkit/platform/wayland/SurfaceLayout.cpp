#include "toolkit/platform/wayland/SurfaceLayout.h"

#include <algorithm>

namespace tk::platform::wayland {

ScalePath chooseScalePath(bool fractionalScaleOffered, bool viewporterOffered) {
    return fractionalScaleOffered && viewporterOffered ? ScalePath::Fractional : ScalePath::Integral;
}

Scale chooseScale(ScalePath path, std::optional<int> preferred120ths, int largestOutputFactor) {
    if (path == ScalePath::Fractional && preferred120ths && *preferred120ths > 0)
        return Scale::fractional(*preferred120ths);
    return Scale::integral(std::max(1, largestOutputFactor));
}

SurfaceLayout layoutSurface(ScalePath path, Scale scale, gfx::Size logical) {
    const gfx::Size device{scale.toDevice(logical.width), scale.toDevice(logical.height)};
    if (path == ScalePath::Fractional) return {device, 1, logical};
    // A whole scale: the buffer is the logical size times the scale rounded up, which is the
    // device size whenever the scale is whole (the only scales this path is given).
    const int factor = scale.bufferFactor();
    return {{logical.width * factor, logical.height * factor}, factor, std::nullopt};
}

gfx::Size toLogical(Scale scale, gfx::Size device) {
    return {scale.toLogicalCeil(device.width), scale.toLogicalCeil(device.height)};
}

gfx::Size fitToScale(Scale scale, gfx::Size device) {
    const auto fit = [&](int length) { return scale.toDevice(std::max(1, scale.toLogicalCeil(length))); };
    return {fit(device.width), fit(device.height)};
}

}  // namespace tk::platform::wayland
