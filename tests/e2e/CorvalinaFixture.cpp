/*
 * Brings up a private X server, then a client session, then the program, and drives the program's
 * main window from that session with clicks and screenshots. Pages are told apart by pixels alone:
 * a Page pairs boxes that must show more than one colour with boxes that must be one flat colour.
 * advance() clicks, then waits in waitForPage(), which polls shows() on fresh captures. The other
 * methods use the session and main window that start() sets, so it has to succeed first.
 */
#include "tests/e2e/CorvalinaFixture.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {
namespace {

// The program this build made, unless CORVALINA_E2E_EXECUTABLE names another copy of it (the
// package test runs the trick with the one unpacked from the .deb).
std::string programUnderTest() {
    const char* other = std::getenv("CORVALINA_E2E_EXECUTABLE");
    // A variable set to nothing counts as unset, so the built program is used.
    return other && *other ? other : CORVALINA_EXECUTABLE;
}

}  // namespace

using namespace controls;

const Page& titlePage() {
    // The flat box at memo1's first line is what rules out page1, where memo1 has text. The static
    // object lives until the process ends, so pageAfter() can keep its address.
    static const Page page{"title", {label1, label2, label3, button2, button3}, {button1, memo1FirstLine}};
    return page;
}
const Page& page1() {
    static const Page page{"page1", {memo1, button1, button3, label3}, {button2}};
    return page;
}
const Page& page2() {
    // Both pages show a memo and the same buttons; the flat memo1FirstLine is what rejects page1
    // here.
    static const Page page{"page2", {memo2, button1, button3, label3}, {button2, memo1FirstLine}};
    return page;
}
const Page& page3() {
    static const Page page{"page3", {memo3, button1, button3, label3}, {button2, memo2FirstLine}};
    return page;
}
const Page& pageAfter(int advances) {
    static const Page* pages[] = {&titlePage(), &page1(), &page2(), &page3()};
    // Counts out of range stick to the ends: -1 gives the title page and 5 gives page3.
    return *pages[std::clamp(advances, 0, 3)];
}

void CorvalinaOnXvfb::start(const StartOptions& options) {
    // Torn down in the reverse of the order of creation, so the program and the other clients go
    // before the server they are connected to. On a first start these do nothing.
    program_.reset();
    session_.reset();
    silentWindowManager_.reset();
    windowManager_.reset();
    server_.reset();
    server_ = std::make_unique<Xvfb>(options.desktopWidth, options.desktopHeight, options.serverArguments,
                                     options.depth);
    if (options.windowManager) windowManager_ = std::make_unique<WindowManager>(server_->display());
    if (options.silentWindowManager)
        silentWindowManager_ = std::make_unique<SilentWindowManager>(server_->display());
    session_ = std::make_unique<XSession>(server_->display());
    // Resources, key bindings and layouts are in place before the program is launched, so it finds
    // them from its first connection on.
    if (!options.resources.empty()) session_->setRootResources(options.resources);
    for (const std::string& keysym : options.keysyms) session_->bind(keysym);
    if (!options.keyboardLayouts.empty()) session_->useKeyboardLayouts(options.keyboardLayouts);
    LaunchOptions launch;
    for (const auto& [name, value] : options.environment) launch.environment[name] = value;
    // Set after the copied environment, so a DISPLAY in the options cannot send the program to
    // another server.
    launch.environment["DISPLAY"] = server_->display();
    launch.stderrPath = options.stderrPath;
    launch.closedDescriptors = options.closedDescriptors;
    program_ =
        std::make_unique<ChildProcess>(options.executable.empty() ? programUnderTest() : options.executable,
                                       std::vector<std::string>{}, launch);
    // The main window is the program's window that is transient for no other, which keeps a dialog
    // from being taken for it.
    const auto window = session_->waitForWindow(
        program_->pid(), [&](::Window w) { return !session_->transientFor(w); }, std::chrono::seconds(20));
    // A failed assertion returns from this function only, and main_ then keeps its former value.
    ASSERT_TRUE(window) << "the main window did not show";
    main_ = *window;
}

const std::string& CorvalinaOnXvfb::display() const {
    return server_->display();
}

void CorvalinaOnXvfb::killServer() {
    server_->kill();
}

// Settled means two captures about 100 ms apart are equal and hold more than one colour. With
// captures blank, blank, text, text, the blank pair is refused for its single colour and the last
// pair ends the wait.
bool CorvalinaOnXvfb::waitUntilSettled() {
    Screenshot last = session_->capture(main_);
    return waitUntil(
        [&] {
            // A condition that is never true turns waitUntil into a plain pause between captures.
            waitUntil([] { return false; }, std::chrono::milliseconds(100));
            Screenshot now = session_->capture(main_);
            const bool same = now == last && now.coloursIn({0, 0, now.width, now.height}) > 1;
            last = std::move(now);
            return same;
        },
        std::chrono::seconds(10));
}

void CorvalinaOnXvfb::click(const Box& control) {
    session_->click(main_, control.left + control.width / 2, control.top + control.height / 2);
}

std::string CorvalinaOnXvfb::screenshotPath(const std::string& label) const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests have slashes in their names, which would read as folders. Suite
    // Ways/CorvalinaMessageClosing thus gives a file starting Ways_CorvalinaMessageClosing-. A
    // label used twice in one test overwrites its first picture.
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" + label;
    std::replace(name.begin(), name.end(), '/', '_');
    return std::string(E2E_SCREENSHOTS) + "/" + name + ".png";
}

Screenshot CorvalinaOnXvfb::shot(const std::string& label) {
    Screenshot picture = session_->capture(main_);
    writePng(screenshotPath(label), picture);
    return picture;
}

bool CorvalinaOnXvfb::shows(const Screenshot& picture, const Page& page) const {
    return std::all_of(page.drawn.begin(), page.drawn.end(),
                       [&](const Box& b) { return picture.coloursIn(b) > 1; }) &&
           std::all_of(page.plain.begin(), page.plain.end(),
                       [&](const Box& b) { return picture.coloursIn(b) == 1; });
}

::testing::AssertionResult CorvalinaOnXvfb::waitForPage(const Page& page) {
    if (waitUntil([&] { return shows(session_->capture(main_), page); }, std::chrono::seconds(10))) {
        // This is a new capture, taken after the one that matched.
        shot(page.name);
        return ::testing::AssertionSuccess();
    }
    const std::string label = std::string("not-") + page.name;
    shot(label);
    return ::testing::AssertionFailure()
           << "the window does not show " << page.name << "; see " << screenshotPath(label);
}

::testing::AssertionResult CorvalinaOnXvfb::advance(int advances) {
    for (int i = 1; i <= advances; ++i) {
        // Only the title page is left through button2; later pages use button1. advance(2)
        // therefore clicks button2, waits for page1, clicks button1 and waits for page2. It has to
        // begin on the title page.
        click(i == 1 ? button2 : button1);
        if (auto reached = waitForPage(pageAfter(i)); !reached) return reached;
    }
    return ::testing::AssertionSuccess();
}

std::optional<::Window> CorvalinaOnXvfb::waitForMessage() {
    const auto message = session_->waitForWindow(
        program_->pid(), [&](::Window w) { return session_->transientFor(w) == main_; },
        std::chrono::seconds(10));
    // As a person would, wait until it is the active window before typing to it.
    if (message && !waitUntil([&] { return session_->hasFocus(*message); }, std::chrono::seconds(10)))
        return std::nullopt;
    // Empty both when no message came and, through the return above, when it never got the focus.
    return message;
}

bool CorvalinaOnXvfb::waitForMessageGone(::Window message) {
    if (waitUntil([&] { return !session_->viewable(message); }, std::chrono::seconds(10))) return true;
    // What the box looked like when it would not go: whether its button showed a press.
    writePng(screenshotPath("message-still-open"), session_->capture(message));
    return false;
}

}  // namespace e2e
