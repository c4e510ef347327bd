#pragma once

// How a window's surface is drawn at its scale, worked out apart from the protocol so that
// every scale can be checked without a compositor that offers it. Two paths: the integral
// one draws the buffer at the scale rounded up and says so with wl_surface.set_buffer_scale;
// the fractional one draws the buffer at device pixels exactly, says scale 1, and has the
// viewport show it at the logical size. Either way a logical pixel takes exactly the scale's
// device pixels, so nothing the form draws is stretched.

#include <optional>

#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/wayland/Scale.h"

namespace tk::platform::wayland {

enum class ScalePath { Integral, Fractional };

// Fractional scales need both the compositor's preferred scale and a viewport to show a
// buffer of device pixels at a logical size; with either missing, whole scales only.
ScalePath chooseScalePath(bool fractionalScaleOffered, bool viewporterOffered);

// The scale a window draws at: on the fractional path the compositor's preferred scale once
// it has told one; otherwise (and until then) the largest whole scale of the outputs the
// window is on.
Scale chooseScale(ScalePath path, std::optional<int> preferred120ths, int largestOutputFactor);

// What a surface of `logical` size commits.
struct SurfaceLayout {
    gfx::Size buffer;                   // device pixels
    int bufferScale = 1;                // for wl_surface.set_buffer_scale
    std::optional<gfx::Size> viewport;  // the viewport's destination, logical pixels

    friend bool operator==(const SurfaceLayout&, const SurfaceLayout&) = default;
};
SurfaceLayout layoutSurface(ScalePath path, Scale scale, gfx::Size logical);

// The logical size of a surface of `device` pixels: rounded up, so that it holds them all.
gfx::Size toLogical(Scale scale, gfx::Size device);
// The device size a surface takes at `scale` when `device` is asked for: the least that is a
// whole number of logical pixels' worth (what the compositor can be told), never smaller.
gfx::Size fitToScale(Scale scale, gfx::Size device);

// The client size a window takes when `asked` for one, its frame taking `frame` (both sides
// summed): the surface a whole number of logical pixels, and, where the compositor cannot
// stretch a huge window's middle (`canFold` false), no larger than it can keep unfolded.
gfx::Size fitClient(Scale scale, gfx::Size frame, gfx::Size asked, bool canFold);

}  // namespace tk::platform::wayland
