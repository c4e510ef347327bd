#pragma once

// The frame a window gets where no window system draws one (a web page): the classic look
// of the Windows build, with its border, its caption bar (icon, caption, close button) and
// what a press on each part does. Every size follows the window's density.

#include <memory>
#include <string>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/Platform.h"

namespace tk::platform::browser {

struct FrameMetrics {
    int border = 4;  // each side
    int captionHeight = 18;
    int closeWidth = 16;  // the close button
    int closeHeight = 14;

    // The sizable frame of an ordinary window, or the thinner one of a dialog, at `pixelsPerInch`.
    static FrameMetrics at(int pixelsPerInch, bool dialog);
    // The outer top (border and caption bar) and the total of both sides.
    int top() const { return border + captionHeight + 1; }
    gfx::Size outer(gfx::Size client) const {
        return {client.width + 2 * border, client.height + top() + border};
    }
};

enum class FramePart { Client, Caption, CloseButton, Border };

class ClassicFrame {
public:
    ClassicFrame(FrameMetrics metrics, std::shared_ptr<gfx::FontEngine> fonts, const Icon* icon);

    const FrameMetrics& metrics() const { return metrics_; }
    // Which part of a window of outer size `outer` lies under `point` (outer coordinates).
    FramePart partAt(gfx::Size outer, gfx::Point point) const;
    gfx::Rect closeButton(gfx::Size outer) const;

    // Paints the frame of a window of outer size `outer` into `canvas` (of that size),
    // leaving the client's place as it is.
    void paint(gfx::Canvas& canvas, const std::string& win1252Caption, bool active, bool closePressed) const;

private:
    void paintCaptionBar(gfx::Canvas& canvas, gfx::Rect bar, const std::string& caption, bool active) const;
    void paintCloseButton(gfx::Canvas& canvas, gfx::Rect box, bool pressed) const;

    FrameMetrics metrics_;
    std::shared_ptr<gfx::FontEngine> fonts_;
    Icon icon_;
};

}  // namespace tk::platform::browser
