#pragma once

// A private X server for one test, on a display number it picks itself (-displayfd), so
// tests can run side by side.

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"

namespace e2e {

class Xvfb {
public:
    // `extraArguments` go to Xvfb as they are, e.g. {"-extension", "MIT-SHM"} to turn one off.
    Xvfb(int width, int height, const std::vector<std::string>& extraArguments = {}, int depth = 24);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }
    // Ends the server at once, as if it had crashed.
    void kill();

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

// A display name no server answers: far above the numbers -displayfd hands out from 0 up.
std::string unusedDisplay();

// Openbox on a display, ready once its _NET_SUPPORTING_WM_CHECK is set.
class WindowManager {
public:
    explicit WindowManager(const std::string& display);

private:
    ChildProcess process_;
};

}  // namespace e2e
