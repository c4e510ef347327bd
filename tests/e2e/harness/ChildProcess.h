#pragma once

// A program the test started: it is killed and reaped when the object goes, so that a
// failing test leaves nothing running.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct LaunchOptions {
    // Variables set (or, with an empty optional, removed) on top of the test's own environment.
    std::map<std::string, std::optional<std::string>> environment;
    // Standard error goes to this file when not empty, else to the test's own.
    std::string stderrPath;
    bool quiet = false;  // standard output and error to /dev/null
    // Descriptors the program starts without (`2>&-` in a shell).
    std::vector<int> closedDescriptors;
};

class ChildProcess {
public:
    ChildProcess(const std::string& path, const std::vector<std::string>& args,
                 const LaunchOptions& options = {});
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit code, or 128 + signal number; empty when still running after `limit`.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    bool running();
    void signal(int signalNumber);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A program run to its end, as for one that should refuse to start: how it ended and what it
// wrote on standard error (`launch.stderrPath` is its own business).
struct Ended {
    std::optional<int> exitCode;  // empty when it was still running after the limit
    std::string errors;
};
Ended runToEnd(const std::string& path, LaunchOptions launch, std::chrono::milliseconds limit);

}  // namespace e2e
