#include "toolkit/platform/wayland/SurfaceLayout.h"

#include <algorithm>

#include "toolkit/platform/wayland/Fold.h"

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

gfx::Size fitClient(Scale scale, gfx::Size frame, gfx::Size asked, bool canFold) {
    const auto fit = [&](gfx::Size client) {
        const gfx::Size surface = fitToScale(
            scale, {std::max(1, client.width) + frame.width, std::max(1, client.height) + frame.height});
        return gfx::Size{surface.width - frame.width, surface.height - frame.height};
    };
    const gfx::Size client = fit(asked);
    const gfx::Size surface{client.width + frame.width, client.height + frame.height};
    if (canFold || !isHuge(surface)) return client;
    // Fitting rounds up by less than a logical pixel: from the bound less one, a side cut
    // stays within it.
    const gfx::Size bounded = boundedSurface(surface);
    const auto cut = [&](int length, int bound, int framed) {
        return bound < length ? bound - framed - scale.bufferFactor() : length - framed;
    };
    return fit(
        {cut(surface.width, bounded.width, frame.width), cut(surface.height, bounded.height, frame.height)});
}

}  // namespace tk::platform::wayland
