#pragma once

// How canvas colours reach the screen: the visual, depth and colormap every window of the
// connection is made with, and the pixel value a 0xRRGGBB colour becomes there.
//
// A TrueColor visual with at least 8 bits a channel is taken where the screen has one: the
// default visual when it is one, otherwise another with a colormap of its own (a PseudoColor
// or DirectColor default would show our words as colormap indexes). Deeper channels are
// filled by repeating the 8 bits, so that white stays full white. Where no such visual
// exists, a default TrueColor of fewer bits is still taken as it is; any other default
// visual keeps the default colormap, and each colour is allocated from it as it first
// appears, the nearest cell standing in once the colormap is full. (A 3-3-2 TrueColor beside
// an 8-bit PseudoColor would tint every grey; 256 cells hold the program's few colours.)

#include <unordered_map>
#include <vector>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class ScreenFormat {
public:
    ScreenFormat(Display* display, int screen);
    ~ScreenFormat();
    ScreenFormat(const ScreenFormat&) = delete;
    ScreenFormat& operator=(const ScreenFormat&) = delete;

    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    Colormap colormap() const { return colormap_; }
    // A window made with another visual than its parent's needs the colormap given with it.
    bool isDefaultVisual() const { return !ownColormap_; }
    // Canvas words (0x00RRGGBB, 32 bits) are the screen's pixels as they are.
    bool takesCanvasPixels() const { return takesCanvasPixels_; }

    unsigned long pixel(gfx::Rgb colour);

private:
    unsigned long allocated(gfx::Rgb colour);
    unsigned long nearestCell(const XColor& wanted);

    Display* display_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    Colormap colormap_ = None;
    bool ownColormap_ = false;
    bool trueColour_ = false;
    bool takesCanvasPixels_ = false;
    std::unordered_map<gfx::Rgb, unsigned long> allocatedCells_;
    std::vector<unsigned long> ownedCells_;
    std::vector<XColor> fullColormap_;  // read once the colormap has no free cell left
};

}  // namespace tk::platform::x11
