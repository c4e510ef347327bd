#pragma once

// The form's automatic scroll bars: which are shown for a client size and a content
// range, where they sit, how they look, and what the pointer does on them. A left press on
// a bar steps or pages at once; on the thumb, the thumb then follows the pointer. The bars
// keep the press until a button is released, taking every move meanwhile.

#include <optional>
#include <utility>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Geometry.h"
#include "toolkit/graphics/StylePainter.h"
#include "toolkit/platform/Event.h"

namespace tk {

struct ScrollAxis {
    bool shown = false;
    int range = 0;     // largest right (or bottom) edge of the visible controls
    int page = 0;      // client extent left for content
    int position = 0;  // first content pixel shown
    int maxPosition() const { return range > page ? range - page : 0; }
};

enum class ScrollPart { None, LineBack, LineForward, PageBack, PageForward, Thumb };

// What the bars made of a pointer event.
enum class BarInput {
    NotTheirs,  // the form routes it on to its controls
    Taken,      // a press on a bar, or a move or release while one lasts
    Scrolled,   // taken, and the content moved: everything shows anew
};

class FormScrollBars {
public:
    // Recomputes which bars show for the client size and content range; a bar takes room
    // from the other direction, so showing one may make the other necessary. Returns whether
    // the bars look otherwise or the content moved.
    bool update(gfx::Size client, gfx::Size range);

    const ScrollAxis& horizontal() const { return h_; }
    const ScrollAxis& vertical() const { return v_; }
    gfx::Point offset() const { return {h_.position, v_.position}; }
    // The client area minus the bars.
    gfx::Rect viewport() const;
    gfx::Rect barBox(gfx::Orientation o) const;
    // The square where both bars meet, empty unless both show.
    gfx::Rect corner() const;

    // Returns the bar and part under a client point, if any.
    std::optional<std::pair<gfx::Orientation, ScrollPart>> hitTest(gfx::Point p) const;
    // Applies a press on a part; returns whether the position changed.
    bool press(gfx::Orientation o, ScrollPart part);
    // Moves the thumb so that its start follows the pointer; returns whether the position changed.
    bool dragThumb(gfx::Orientation o, int thumbStartAlongBar);
    gfx::ScrollBarLook look(gfx::Orientation o) const;

    // The pointer, in client coordinates.
    BarInput mouseDown(const platform::MouseEvent& e);
    BarInput mouseMove(const platform::MouseEvent& e);
    BarInput mouseUp();

    // Paints the bars and their corner; `clientOrigin` is where the client's top-left corner
    // lies in the canvas.
    void paint(gfx::Canvas& canvas, gfx::Point clientOrigin) const;

    static constexpr int kLineStep = 8;

private:
    ScrollAxis& axis(gfx::Orientation o) { return o == gfx::Orientation::Horizontal ? h_ : v_; }
    const ScrollAxis& axis(gfx::Orientation o) const { return o == gfx::Orientation::Horizontal ? h_ : v_; }
    bool setPosition(ScrollAxis& a, int position);

    gfx::Size client_;
    ScrollAxis h_, v_;
    // The press the bars keep until its release, and where along the bar the thumb was taken.
    std::optional<std::pair<gfx::Orientation, ScrollPart>> press_;
    int thumbGrabOffset_ = 0;
};

}  // namespace tk
