#pragma once

// Where a window goes on the screen, said as an intent rather than as coordinates: some
// window systems never let a client place its windows or learn where they are (Wayland's
// compositor decides), so the core asks and the backend carries the intent out as far as
// its window system lets it. The arithmetic is the same for every backend that places
// windows itself, and lives here once.

#include <algorithm>
#include <optional>

#include "toolkit/graphics/Geometry.h"

namespace tk::platform {

struct Placement {
    enum class Kind {
        AtPoint,           // the outer top-left corner at `designed`
        CentredOnDesktop,  // the outer box, frame included, in the middle of the whole desktop
        CentredOnOwner,    // the outer box in the middle of the owner's (transientFor) outer box
    };
    Kind kind = Kind::AtPoint;
    gfx::Point designed;

    static Placement atPoint(gfx::Point outerTopLeft) { return {Kind::AtPoint, outerTopLeft}; }
    static Placement centredOnDesktop() { return {Kind::CentredOnDesktop, {}}; }
    static Placement centredOnOwner() { return {Kind::CentredOnOwner, {}}; }

    friend bool operator==(const Placement&, const Placement&) = default;
};

// The top-left corner that puts `outer` in the middle of `area`. Halves truncate toward zero,
// and a window larger than the area starts at the area's edge, so its title bar stays
// reachable.
inline gfx::Point centredIn(gfx::Rect area, gfx::Size outer) {
    return {area.left + std::max(0, (area.width - outer.width) / 2),
            area.top + std::max(0, (area.height - outer.height) / 2)};
}

// Where a window whose outer box (frame counted as far as known) has the size `outer` goes
// for `intent`. A box centred on an owner whose place is unknown is centred on the desktop,
// as a box without an owner is; with the desktop unknown too, there is nowhere to go.
inline std::optional<gfx::Point> placedAt(const Placement& intent, gfx::Size outer,
                                          std::optional<gfx::Size> desktop, std::optional<gfx::Rect> owner) {
    switch (intent.kind) {
        case Placement::Kind::AtPoint:
            return intent.designed;
        case Placement::Kind::CentredOnOwner:
            if (owner) return centredIn(*owner, outer);
            [[fallthrough]];
        case Placement::Kind::CentredOnDesktop:
            if (desktop) return centredIn({0, 0, desktop->width, desktop->height}, outer);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tk::platform
