#pragma once

// The soak's only source of chance. Every choice goes through one seeded engine whose
// output the standard fixes, so a seed repeats a run exactly on any compiler.

#include <cstdint>
#include <iterator>
#include <random>

namespace corvalina::soak {

class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : engine_(seed) {}

    // A number in [0, n); n > 0.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    // A number in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

    // One item of an array, vector or span; it must not be empty.
    template <class Items>
    const auto& pick(const Items& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(std::size(items))))];
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace corvalina::soak
