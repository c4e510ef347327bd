#pragma once

// The frame a window draws around its client itself where the compositor draws none: the
// classic look, with a raised border, a caption bearing the icon, the title and a close
// button. Moving by the caption and closing by the button are the window's business; this
// says where the parts are and paints them, at whole device pixels for the window's scale.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Geometry.h"

namespace tk::platform {
struct Icon;
}

namespace tk::platform::wayland {

class Buffer;

struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return left + right; }
    int height() const { return top + bottom; }
    friend bool operator==(const FrameInsets&, const FrameInsets&) = default;
};

class ClientFrame {
public:
    // `fixedSize`: a dialog's thinner border, which cannot be dragged.
    ClientFrame(const Icon* icon, bool fixedSize);

    FrameInsets insets(int scale) const;

    enum class Part { Client, Caption, CloseButton, Border };
    // What lies at `at` of a window of `outer` size (both in device pixels).
    Part hit(gfx::Point at, gfx::Size outer, int scale) const;
    // The edges a press on the border at `at` drags, as xdg_toplevel's resize edges: a
    // corner's zone reaches a caption's height along both its sides.
    std::uint32_t resizeEdges(gfx::Point at, gfx::Size outer, int scale) const;

    struct Look {
        std::string caption;  // UTF-8
        bool active = false;
        bool closePressed = false;
    };
    // Paints the whole frame of a window of the buffer's size; the client is left alone.
    void paint(Buffer& target, int scale, const Look& look, const gfx::Font& captionFont) const;

private:
    gfx::Rect closeButton(gfx::Size outer, int scale) const;

    bool fixedSize_;
    std::vector<std::uint32_t> icon16_;  // ARGB, 16×16; empty without an icon
};

// The caption's font at a scale.
gfx::FontSpec captionFontSpec(int scale);

}  // namespace tk::platform::wayland
