/*
 * Runs the program on an X server of its own and acts as the user over a second connection to that
 * server. Starting builds the server, any window manager, the session and the program in that
 * order, then remembers the program's main window. Clicks, captures and closing address that
 * window, so a successful start has to come first. Each start tears down whatever the one before
 * it left.
 */
#include "tests/e2e/XvfbDriver.h"

#include <cstdlib>
#include <stdexcept>

namespace e2e {
namespace {

// The program this build made, unless CORVALINA_E2E_EXECUTABLE names another copy of it (the
// package test runs the trick with the one unpacked from the .deb).
std::string programUnderTest() {
    const char* other = std::getenv("CORVALINA_E2E_EXECUTABLE");
    // A variable that is set but empty counts as unset.
    return other && *other ? other : CORVALINA_EXECUTABLE;
}

}  // namespace

// Static because the suite asks for it while listing its cases, before a driver exists. Each way
// returned here needs a branch in close().
std::vector<Closing> XvfbDriver::waysToClose(bool messageOpen) {
    if (messageOpen) return {Closing::FrameClose};
    return {Closing::FrameClose, Closing::AltF4};
}

// Ends things in the reverse of their starting order, so the program and the session go before the
// server they are connected to. The window id means nothing on the next server, so it is cleared
// as well. On a first start all the pointers are null and this does nothing.
void XvfbDriver::stop() {
    program_.reset();
    session_.reset();
    silentWindowManager_.reset();
    windowManager_.reset();
    server_.reset();
    main_ = None;
}

::testing::AssertionResult XvfbDriver::start(const StartOptions& options) {
    stop();
    server_ = std::make_unique<Xvfb>(options.desktopWidth, options.desktopHeight, options.serverArguments,
                                     options.depth);
    if (options.windowManager) windowManager_ = std::make_unique<WindowManager>(server_->display());
    if (options.silentWindowManager)
        silentWindowManager_ = std::make_unique<SilentWindowManager>(server_->display());
    session_ = std::make_unique<XSession>(server_->display());
    // Resources, keys and layouts are in place before the launch, so the program finds them
    // however early it reads them.
    if (!options.resources.empty()) session_->setRootResources(options.resources);
    for (const std::string& keysym : options.keysyms) session_->bind(keysym);
    if (!options.keyboardLayouts.empty()) session_->useKeyboardLayouts(options.keyboardLayouts);
    LaunchOptions launch;
    for (const auto& [name, value] : options.environment) launch.environment[name] = value;
    // Set after the caller's variables, so a DISPLAY among them cannot send the program to another
    // server.
    launch.environment["DISPLAY"] = server_->display();
    launch.stderrPath = options.stderrPath;
    launch.closedDescriptors = options.closedDescriptors;
    program_ =
        std::make_unique<ChildProcess>(options.executable.empty() ? programUnderTest() : options.executable,
                                       std::vector<std::string>{}, launch);
    // The information box is transient for the main window; a window transient for none is
    // therefore taken as the main one.
    const auto window = session_->waitForWindow(
        program_->pid(), [&](::Window w) { return !session_->transientFor(w); }, std::chrono::seconds(20));
    if (!window) return ::testing::AssertionFailure() << "the main window did not show";
    main_ = *window;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult XvfbDriver::start(int dotsPerInch) {
    StartOptions options;
    // 120 becomes the line "Xft.dpi:", a tab and 120; for 96 the resource is left out altogether.
    if (dotsPerInch != 96) options.resources = "Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n";
    return start(options);
}

void XvfbDriver::click(const Box& control) {
    // Integer halves: button1 at 456, 304 and 75 by 25 is clicked at 493, 316. The box is not
    // scaled by density.
    session_->click(main_, control.left + control.width / 2, control.top + control.height / 2);
}

void XvfbDriver::key(const std::string& chord) {
    session_->key(chord);
}

Screenshot XvfbDriver::clientArea() {
    return session_->capture(main_);
}

Screenshot XvfbDriver::desktop() {
    return session_->capture(session_->root());
}

Box XvfbDriver::outerBox() {
    return session_->outerBox(main_);
}

std::optional<::Window> XvfbDriver::waitForMessageWindow() {
    const auto message = session_->waitForWindow(
        program_->pid(), [&](::Window w) { return session_->transientFor(w) == main_; },
        std::chrono::seconds(10));
    // Keys sent before the box has the focus could reach another window. Showing and focus have
    // ten seconds each, so a call may last about twenty.
    if (message && !waitUntil([&] { return session_->hasFocus(*message); }, std::chrono::seconds(10)))
        return std::nullopt;
    return message;
}

std::optional<Box> XvfbDriver::waitForMessage() {
    const auto message = waitForMessageWindow();
    if (!message) return std::nullopt;
    return session_->outerBox(*message);
}

bool XvfbDriver::waitForMessageGone(::Window message) {
    if (waitUntil([&] { return !session_->viewable(message); }, std::chrono::seconds(10))) return true;
    // What the box looked like when it would not go: whether its button showed a press.
    writePng(screenshotPath("message-still-open"), session_->capture(message));
    return false;
}

void XvfbDriver::close(Closing how) {
    switch (how) {
        case Closing::FrameClose:
            session_->requestClose(main_);
            return;
        case Closing::AltF4:
            session_->key("alt+F4");
            return;
        case Closing::TaskbarEntry:
        case Closing::EndOfSession:
            break;
    }
    // Reached by the ways waysToClose() leaves out, so a wrong case fails loudly instead of
    // waiting for an exit.
    throw std::logic_error(std::string("a bare X server has no way to close by ") + nameOf(how));
}

std::optional<int> XvfbDriver::waitForExit() {
    return program_->waitForExit(std::chrono::seconds(10));
}

}  // namespace e2e
