#pragma once

// What every start-up benchmark reads off a process and how it sums up its runs.

#include <sys/types.h>

#include <algorithm>
#include <fstream>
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

}  // namespace bench
