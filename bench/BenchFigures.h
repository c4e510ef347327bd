#pragma once

// What every start-up benchmark reads off a process and how it sums up its runs.

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// The process's peak resident set so far (VmHWM), in MB.
inline double peakResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

// A window's size from the command line: "16000" is a square, "16000x200" a width and a height.
struct WindowSize {
    int width;
    int height;
};
inline WindowSize parseWindowSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return {std::stoi(text), std::stoi(text)};
    return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

inline double median(std::vector<double> values) {
    if (values.empty()) throw std::runtime_error("no runs to take the median of");
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The whole of a huge-window benchmark's main: [runs] [side | WIDTHxHEIGHT] [program], each
// run's peak from `oneRun`, and their median against the target of 16 MB.
inline int hugeWindowBenchMain(int argc, char** argv, const char* name, const char* where,
                               const char* program,
                               const std::function<double(const std::string&, WindowSize)>& oneRun) {
    constexpr double kTargetMb = 16;
    try {
        const int runs = argc > 1 ? std::stoi(argv[1]) : 5;
        const WindowSize size = parseWindowSize(argc > 2 ? argv[2] : "16000");
        const std::string executable = argc > 3 ? argv[3] : program;
        std::vector<double> peaks;
        for (int i = 0; i < runs; ++i) {
            peaks.push_back(oneRun(executable, size));
            std::printf("run %d: peak RSS %.2f MB\n", i + 1, peaks.back());
        }
        const double middle = median(peaks);
        std::printf("\nmedian of %d runs at %d x %d%s: peak RSS %.2f MB; target under %.0f MB (%s)\n", runs,
                    size.width, size.height, where, middle, kTargetMb, middle < kTargetMb ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
    }
}

}  // namespace bench
