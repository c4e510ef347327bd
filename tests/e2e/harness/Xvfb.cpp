/*
 * Starts a private X server, and a window manager on it, and lets neither constructor return
 * before its process is of use. Xvfb writes the display number it picked into a pipe, and the
 * constructor turns that number into the name display() returns. WindowManager then watches
 * openbox through an XSession of its own until it frames a probe window. Each wait has a limit and
 * ends in an exception when it runs out.
 */
#include "tests/e2e/harness/Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/e2e/harness/XSession.h"

namespace e2e {
namespace {

constexpr std::chrono::seconds startLimit{20};

std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + startLimit;
    while (number.empty() || number.back() != '\n') {
        // The time left is worked out anew for each byte, so the 20 s cover the whole number and
        // not every poll.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error("Xvfb did not report its display number within 20 s");
        char c = 0;
        if (read(fd, &c, 1) != 1) throw std::runtime_error("Xvfb ended before reporting its display number");
        number.push_back(c);
    }
    // The newline only marks the end of the number: "99" and a newline become ":99".
    number.pop_back();
    return ":" + number;
}

}  // namespace

Xvfb::Xvfb(int width, int height, const std::vector<std::string>& extraArguments, int depth) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    // Only the read end closes on exec; the write end has to stay open in Xvfb, which gets its
    // number through -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    LaunchOptions options;
    options.quiet = true;
    try {
        std::vector<std::string> arguments{
            "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        server_ = std::make_unique<ChildProcess>("/usr/bin/Xvfb", arguments, options);
        // With the parent's copy of the write end closed, read sees end of file if Xvfb dies
        // early; otherwise it would wait out the limit.
        close(fds[1]);
        display_ = readDisplayNumber(fds[0]);
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
}

Xvfb::~Xvfb() {
    if (server_) {
        server_->signal(SIGTERM);
        server_->waitForExit(std::chrono::seconds(5));
    }
}

void Xvfb::kill() {
    server_->signal(SIGKILL);
    server_->waitForExit(std::chrono::seconds(5));
}

std::string unusedDisplay() {
    for (int number = 9000;; ++number) {
        const std::string n = std::to_string(number);
        // Either file, socket or lock, marks a number as taken; the name is only looked up here,
        // not reserved.
        if (access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0 &&
            access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0)
            return ":" + n;
    }
}

WindowManager::WindowManager(const std::string& display)
    : process_("/usr/bin/openbox", {"--sm-disable"}, LaunchOptions{{{"DISPLAY", display}}, {}, true, {}}) {
    XSession session(display);
    if (!waitUntil([&] { return session.windowManagerRunning(); }, std::chrono::seconds(20)))
        throw std::runtime_error("openbox did not start on " + display);
    // Openbox names itself before it manages windows, and drops map requests that come in
    // meanwhile: ask again until it frames a probe window.
    Display* x = session.display();
    const ::Window probe = XCreateSimpleWindow(x, session.root(), 0, 0, 10, 10, 0, 0, 0);
    const bool framed = waitUntil(
        [&] {
            // The extents are four numbers (left, right, top, bottom), so an absent property,
            // which gives none, does not pass.
            if (session.numbers(probe, "_NET_FRAME_EXTENTS").size() == 4 && session.viewable(probe))
                return true;
            XMapWindow(x, probe);
            XSync(x, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return false;
        },
        std::chrono::seconds(20));
    // The probe goes before the throw, so it is removed whether or not it was framed.
    XDestroyWindow(x, probe);
    XSync(x, False);
    if (!framed) throw std::runtime_error("openbox on " + display + " did not frame a window within 20 s");
}

}  // namespace e2e
