/*
 * Picks the visual, depth and colormap at construction, then turns 0xRRGGBB colours into pixel
 * values with them. On TrueColor, pixel() computes the value from the channel masks; otherwise it
 * looks in allocatedCells_, then asks the server for a cell through allocated(), which settles for
 * nearestCell() once an allocation has failed. The destructor gives back the colormap or the cells
 * that were obtained.
 */
#include "toolkit/platform/x11/ScreenFormat.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>

namespace tk::platform::x11 {
namespace {

constexpr int kMapEntriesRead = 4096;

struct VisualInfoDeleter {
    void operator()(XVisualInfo* info) const { XFree(info); }
};

// The weakest channel decides: a 5-6-5 visual counts as 5, a 10-10-10 one as 10.
int fewestChannelBits(const XVisualInfo& info) {
    return std::min(
        {std::popcount(info.red_mask), std::popcount(info.green_mask), std::popcount(info.blue_mask)});
}

// The 8 bits repeated from the top down to fill the channel's bits, or its top bits only.
unsigned long channel(std::uint32_t value8, unsigned long mask) {
    if (mask == 0) return 0;
    const int bits = std::popcount(mask);
    unsigned long value = value8;
    int have = 8;
    // For 0x80 and a 10-bit channel, one round gives 0x8080 with 16 bits, and dropping 6 leaves
    // 0x202. For 5 bits the loop is skipped and the shift by 3 gives 0x10.
    for (; have < bits; have += 8) value = (value << 8) | value8;
    value >>= have - bits;
    return (value << std::countr_zero(mask)) & mask;
}

unsigned short wide(std::uint32_t value8) {
    // 257 is 0x101, so the byte fills both halves: 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF.
    return static_cast<unsigned short>(value8 * 257);
}

}  // namespace

ScreenFormat::ScreenFormat(Display* display, int screen) : display_(display) {
    visual_ = DefaultVisual(display, screen);
    depth_ = DefaultDepth(display, screen);
    colormap_ = DefaultColormap(display, screen);
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.c_class = TrueColor;
    int count = 0;
    const std::unique_ptr<XVisualInfo, VisualInfoDeleter> infos(
        XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count));
    const XVisualInfo* chosen = nullptr;
    for (int i = 0; i < count; ++i) {
        const XVisualInfo& info = infos.get()[i];
        if (fewestChannelBits(info) < 8) continue;
        // The default first (no colormap of our own); then the shallowest, 24 before 32.
        if (info.visual == visual_) {
            chosen = &info;
            break;
        }
        if (!chosen || info.depth < chosen->depth) chosen = &info;
    }
    if (chosen && chosen->visual != visual_) {
        // The Visual belongs to the display, so it stays valid after the info list is freed.
        visual_ = chosen->visual;
        depth_ = chosen->depth;
        colormap_ = XCreateColormap(display, RootWindow(display, screen), visual_, AllocNone);
        ownColormap_ = true;
    }
    trueColour_ = visual_->c_class == TrueColor;
    takesCanvasPixels_ = trueColour_ && (depth_ == 24 || depth_ == 32) && visual_->red_mask == 0xFF0000 &&
                         visual_->green_mask == 0xFF00 && visual_->blue_mask == 0xFF;
}

ScreenFormat::~ScreenFormat() {
    if (ownColormap_) {
        XFreeColormap(display_, colormap_);
    } else if (!ownedCells_.empty()) {
        // The list holds one entry per successful XAllocColor, repeats included, to match the
        // server's count of references. Cells borrowed through nearestCell() are not ours and are
        // not in it.
        XFreeColors(display_, colormap_, ownedCells_.data(), static_cast<int>(ownedCells_.size()), 0);
    }
}

unsigned long ScreenFormat::pixel(gfx::Rgb colour) {
    if (trueColour_)
        return channel((colour >> 16) & 0xFF, visual_->red_mask) |
               channel((colour >> 8) & 0xFF, visual_->green_mask) |
               channel(colour & 0xFF, visual_->blue_mask);
    // Each colour is resolved once, so a repeated one costs no round trip and takes no second
    // reference.
    if (const auto found = allocatedCells_.find(colour); found != allocatedCells_.end()) return found->second;
    const unsigned long cell = allocated(colour);
    allocatedCells_.emplace(colour, cell);
    return cell;
}

unsigned long ScreenFormat::allocated(gfx::Rgb colour) {
    XColor wanted{};
    wanted.red = wide((colour >> 16) & 0xFF);
    wanted.green = wide((colour >> 8) & 0xFF);
    wanted.blue = wide(colour & 0xFF);
    wanted.flags = DoRed | DoGreen | DoBlue;
    if (fullColormap_.empty()) {
        XColor cell = wanted;
        // Read-only cells: another client showing the same colour shares the cell.
        if (XAllocColor(display_, colormap_, &cell)) {
            ownedCells_.push_back(cell.pixel);
            return cell.pixel;
        }
        const int entries = std::min(visual_->map_entries, kMapEntriesRead);
        // At least one entry, since a non-empty vector is what marks the colormap as full and
        // stops further XAllocColor calls.
        fullColormap_.resize(static_cast<std::size_t>(std::max(entries, 1)));
        for (int i = 0; i < entries; ++i)
            fullColormap_[static_cast<std::size_t>(i)].pixel = static_cast<unsigned long>(i);
        XQueryColors(display_, colormap_, fullColormap_.data(), entries);
    }
    return nearestCell(wanted);
}

unsigned long ScreenFormat::nearestCell(const XColor& wanted) {
    unsigned long best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (const XColor& cell : fullColormap_) {
        const long r = (cell.red >> 8) - (wanted.red >> 8), g = (cell.green >> 8) - (wanted.green >> 8),
                   b = (cell.blue >> 8) - (wanted.blue >> 8);
        const long distance = r * r + g * g + b * b;
        // For a wanted 0xFF0000, a cell 0xF00000 lies at 15 * 15 = 225 and 0xFF2000 at 32 * 32 =
        // 1024, so the first is taken. On a tie the earlier cell stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell.pixel;
        }
    }
    return best;
}

}  // namespace tk::platform::x11
