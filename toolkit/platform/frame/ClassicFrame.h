#pragma once

// The frame a window draws around its client itself where no window system draws one (a
// Wayland compositor without server-side decorations, a web page): the classic look, with a
// raised border and a caption bar bearing the icon, the title and a close button. Moving by
// the caption and closing by the button are the window's business; this says where the parts
// are and paints them, at whole device pixels for the window's density.

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Geometry.h"

namespace tk::platform {

struct Icon;

struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return left + right; }
    int height() const { return top + bottom; }
    friend bool operator==(const FrameInsets&, const FrameInsets&) = default;
};

// Where a backend puts the frame's pixels: its own buffer, whose size is the window's outer size.
class FrameSurface {
public:
    virtual ~FrameSurface() = default;
    virtual void fill(gfx::Rect area, gfx::Rgb colour) = 0;
    // The whole of `pixels` with its top-left corner at `at`.
    virtual void put(const gfx::Canvas& pixels, gfx::Point at) = 0;
};

class ClassicFrame {
public:
    // `fixedSize`: a dialog's thinner border, which cannot be dragged.
    ClassicFrame(const Icon* icon, bool fixedSize);

    // The frame's sides at a density (96: the classic metrics; 192: twice them).
    FrameInsets insets(int pixelsPerInch) const;
    gfx::Size outer(gfx::Size client, int pixelsPerInch) const {
        const FrameInsets in = insets(pixelsPerInch);
        return {client.width + in.width(), client.height + in.height()};
    }

    enum class Part { Client, Caption, CloseButton, Border };
    // What lies at `at` of a window of `outer` size (both in device pixels).
    Part hit(gfx::Point at, gfx::Size outer, int pixelsPerInch) const;
    // The edges a press on the border at `at` drags, as xdg_toplevel's resize edges: a
    // corner's zone reaches a caption's height along both its sides.
    std::uint32_t resizeEdges(gfx::Point at, gfx::Size outer, int pixelsPerInch) const;
    gfx::Rect closeButton(gfx::Size outer, int pixelsPerInch) const;

    struct Look {
        std::string caption;  // UTF-8
        bool active = false;
        bool closePressed = false;
    };
    // Paints the whole frame of a window of `outer` size; the client is left alone. Only the
    // caption bar's strip is drawn in memory, so the cost does not grow with the window's height.
    void paint(FrameSurface& target, gfx::Size outer, int pixelsPerInch, const Look& look,
               const gfx::Font& captionFont) const;

private:
    bool fixedSize_;
    std::vector<std::uint32_t> icon_;  // ARGB, the large icon's pixels
    int iconSize_ = 0;
};

// The caption's font at a density: the classic face, bold.
gfx::FontSpec captionFontSpec(int pixelsPerInch);

}  // namespace tk::platform
