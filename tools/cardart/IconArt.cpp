// The icon is drawn by classifying each pixel against a few shapes (disc, handle, cup, flame),
// then outlining the torch and the disc in black so the motif reads on any desktop colour.
#include "tools/cardart/IconArt.h"

#include <algorithm>
#include <cmath>

namespace cardart {
namespace {

// Indices into the icon's 16-colour VGA palette.
namespace vga {
enum Index : std::uint8_t {
    kBlack = 0,
    kNavy = 4,
    kSilver = 7,
    kDarkGrey = 8,
    kRed = 9,
    kYellow = 11,
    kLightBlue = 12,
    kWhite = 15,
};
}  // namespace vga

enum class Region { Outside, Disc, Torch, Flame, FlameCore };

struct Vec {
    float x;
    float y;
};

// Distance from p to the segment a-b, and how far along it (0 at a, 1 at b) p's foot lies.
std::pair<float, float> segmentDistance(Vec a, Vec b, Vec p) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return {std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)), t};
}

// A teardrop: round at `centre`, pointed at `tip`.
bool inTeardrop(Vec centre, float radius, Vec tip, Vec p) {
    const auto [distance, t] = segmentDistance(centre, tip, p);
    return distance <= radius * (1.0f - t);
}

constexpr Vec kHandleEnd{3.5f, 28.5f};
constexpr Vec kCupStart{13.5f, 18.5f};
constexpr Vec kCupTop{19.0f, 13.0f};

Vec centreOf(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

Region flameAt(Vec p) {
    // Flames rise: a main tongue leaning a little right of straight up, and two smaller ones beside it.
    if (inTeardrop({21.5f, 10.0f}, 3.0f, {24.0f, 2.5f}, p)) return Region::FlameCore;
    if (inTeardrop({21.5f, 10.0f}, 5.5f, {24.5f, -1.0f}, p) ||
        inTeardrop({23.0f, 9.5f}, 4.0f, {29.5f, 2.5f}, p) ||
        inTeardrop({20.0f, 10.0f}, 3.5f, {16.5f, 2.0f}, p)) {
        return Region::Flame;
    }
    return Region::Outside;
}

Region bodyAt(Vec p) {
    if (segmentDistance(kHandleEnd, kCupStart, p).first <= 2.0f) return Region::Torch;
    if (const auto [distance, t] = segmentDistance(kCupStart, kCupTop, p); distance <= 2.2f + 2.0f * t) {
        return Region::Torch;
    }
    if (std::hypot(p.x - 16.0f, p.y - 16.0f) <= 13.0f) return Region::Disc;
    return Region::Outside;
}

bool isFlame(Region r) {
    return r == Region::Flame || r == Region::FlameCore;
}

// Light upper left, dark lower right, mixed by an ordered 4×4 dither.
vga::Index discShade(int x, int y) {
    constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const float light = std::clamp(0.85f - static_cast<float>(x + y) / 70.0f, 0.2f, 0.8f);
    return light * 16.0f > static_cast<float>(kBayer[y % 4][x % 4]) ? vga::kLightBlue : vga::kNavy;
}

// The torch is lit from the upper left: the side away from the light is darker.
vga::Index torchShade(int x, int y) {
    const Vec p = centreOf(x, y);
    const float side = (p.x - kHandleEnd.x) + (p.y - kHandleEnd.y);  // along the axis' normal
    return side > 0.5f ? vga::kDarkGrey : vga::kSilver;
}

}  // namespace

std::array<Pixel, 16> standardPalette() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

IndexedIcon drawIcon() {
    constexpr int n = IndexedIcon::kSize;
    std::array<Region, n * n> flames{};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) flames[static_cast<std::size_t>(y * n + x)] = flameAt(centreOf(x, y));
    }
    const auto flameNear = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && isFlame(flames[static_cast<std::size_t>(y * n + x)]);
    };
    // The tips of the tongues would leave single pixels hanging off the flame; those are dropped.
    std::array<Region, n * n> regions{};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const auto i = static_cast<std::size_t>(y * n + x);
            const bool attached =
                flameNear(x - 1, y) || flameNear(x + 1, y) || flameNear(x, y - 1) || flameNear(x, y + 1);
            regions[i] = isFlame(flames[i]) && attached ? flames[i] : bodyAt(centreOf(x, y));
        }
    }
    const auto regionAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= n || y >= n ? Region::Outside
                                                  : regions[static_cast<std::size_t>(y * n + x)];
    };

    IndexedIcon icon;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const auto i = static_cast<std::size_t>(y * n + x);
            const Region here = regions[i];
            const Region around[] = {regionAt(x - 1, y), regionAt(x + 1, y), regionAt(x, y - 1),
                                     regionAt(x, y + 1)};
            const bool bordersOutside =
                std::find(std::begin(around), std::end(around), Region::Outside) != std::end(around);
            const bool bordersDisc =
                std::find(std::begin(around), std::end(around), Region::Disc) != std::end(around);
            switch (here) {
                case Region::Outside:
                    icon.transparent[i] = true;
                    icon.colour[i] = vga::kBlack;
                    break;
                case Region::Disc:
                    icon.colour[i] = bordersOutside ? vga::kBlack : discShade(x, y);
                    break;
                case Region::Torch:
                    icon.colour[i] = bordersOutside || bordersDisc ? vga::kBlack : torchShade(x, y);
                    break;
                case Region::Flame:
                    icon.colour[i] = vga::kRed;
                    break;
                case Region::FlameCore:
                    icon.colour[i] = vga::kYellow;
                    break;
            }
        }
    }
    return icon;
}

Image iconToArgb(const IndexedIcon& icon, int scale) {
    const std::array<Pixel, 16> palette = standardPalette();
    const int size = IndexedIcon::kSize * scale;
    Image image{size, size, {}};
    image.pixels.reserve(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y / scale) * IndexedIcon::kSize + x / scale;
            image.pixels.push_back(icon.transparent[i] ? 0u : 0xFF000000u | palette[icon.colour[i]]);
        }
    }
    return image;
}

}  // namespace cardart
