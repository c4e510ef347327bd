/*
 * Starts a program with fork and execve and follows it until its end has been collected. The
 * kernel hands out an exit status once, so the first successful waitpid stores it and later calls
 * answer from the stored value. From then on the process id is neither signalled nor waited for,
 * as the system may give it to another process. A child still running when its owner is destroyed
 * is killed.
 */
#include "tests/e2e/harness/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

// An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137, as shells report it.
int decodeStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args,
                           const LaunchOptions& options) {
    // Everything the child needs is prepared before fork: only async-signal-safe calls after it.
    std::vector<std::string> argStrings{path};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argStrings, which must not grow or go away between here and execve.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        // Split at the first equals sign, so A=b=c is A with the value b=c.
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : options.environment) {
        // No value removes an inherited variable; an empty string keeps it, set to nothing.
        if (value)
            env[name] = *value;
        else
            env.erase(name);
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int errFd = -1;
    // Quiet wins over stderrPath. The descriptors opened here close on exec, while the copies dup2
    // makes in the child stay open.
    if (options.quiet)
        errFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    else if (!options.stderrPath.empty())
        errFd = open(options.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int outFd = options.quiet ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    if (pid_ == 0) {
        // Should the test itself be killed (a ctest timeout), its servers and programs go too.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
        // Closed after the redirections, so listing 2 leaves the program without standard error
        // even when a path was given.
        for (const int fd : options.closedDescriptors) close(fd);
        execve(path.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. The caller sees exit code 127, not an exception, and
        // _exit skips the exit handlers and buffers copied from the test.
        _exit(127);
    }
    if (errFd >= 0) close(errFd);
    if (outFd >= 0) close(outFd);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    // Keeps the moved-from object's destructor from killing the child that now belongs to this
    // one.
    other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        // Collects the killed child, so no zombie stays behind.
        waitpid(pid_, &status, 0);
    }
}

bool ChildProcess::running() {
    if (status_) return false;
    int status = 0;
    // With WNOHANG the result is 0 while the child runs, and its id once it has ended.
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = decodeStatus(status);
    return !status_;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // A pidfd wakes us the moment the child ends (the benchmark times exits with it).
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    while (running()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Checked after running(), so even a limit of zero notices a child that has already ended.
        // On a timeout the child is left running and the result is empty.
        if (left.count() <= 0) break;
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left.count()));
        } else {
            // Without a pidfd, the child is polled about every millisecond.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (pidfd >= 0) close(pidfd);
    return status_;
}

void ChildProcess::signal(int signalNumber) {
    // Asking running() first collects a finished child, so its old id is not signalled.
    if (running()) kill(pid_, signalNumber);
}

Ended runToEnd(const std::string& path, LaunchOptions launch, std::chrono::milliseconds limit) {
    const std::string errors =
        std::filesystem::temp_directory_path() / ("corvalina-e2e-stderr-" + std::to_string(getpid()));
    launch.stderrPath = errors;
    Ended ended;
    {
        // The inner scope ends a child that overran its limit before its error file is read and
        // removed.
        ChildProcess program(path, {}, launch);
        ended.exitCode = program.waitForExit(limit);
    }
    std::ifstream file(errors);
    ended.errors.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::filesystem::remove(errors);
    return ended;
}

}  // namespace e2e
