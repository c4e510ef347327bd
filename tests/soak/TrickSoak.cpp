/*
 * Runs the program again and again, each time on a platform and application of its own, while one
 * seeded source of chance, the tally and the recent actions carry on across the runs. Within a run
 * the driver is nextAction, which checks the state, queues one input and then queues itself, so it
 * also keeps going inside a modal loop. The wrapped button handlers and the close request meet in
 * endRequested_: once it is set, no further nextAction may run, and without it the return of Run
 * is a failure.
 */
#include "tests/soak/TrickSoak.h"

#include <array>
#include <utility>

#include "ui/Resources.h"
#include "ui/Unit1.h"

namespace corvalina::soak {

namespace {

using tk::platform::headless::HeadlessPlatform;
using tk::platform::headless::HeadlessWindow;

constexpr const char* kExecutable = "/usr/local/bin/Corvalina";
// How many of the last actions a failure lists.
constexpr std::size_t kRecentActions = 16;
// Closing the main window ends a run; rare, so that most runs reach the fourth press.
constexpr int kClosePerMille = 1;

// The visibility of the title page and of pages 1 to 3, with Step on each.
constexpr std::array kPages{
    //    L1     L2     Img1   Memo1  Memo2  Img2   Memo3  Btn2   Btn1
    std::array{true, true, false, false, false, false, false, true, false},
    std::array{false, false, true, true, false, false, false, false, true},
    std::array{false, false, false, false, true, false, false, false, true},
    std::array{false, false, false, false, false, true, true, false, true},
};
// Matched to kPages by index. The title page and page 1 both have Step 0, so only the visibility
// flags tell them apart.
constexpr std::array kPageSteps{0, 0, 1, 2};

}  // namespace

TrickSoak::TrickSoak(std::uint64_t seed, long actionBudget) : budget_(actionBudget), random_(seed) {}

SoakTally TrickSoak::run() {
    while (tally_.actions < budget_) runProgramOnce();
    return tally_;
}

void TrickSoak::runProgramOnce() {
    ++tally_.runs;
    runningHandler_.reset();
    // Left over from the run before, this would make the first nextAction fail at once.
    endRequested_.reset();
    HeadlessPlatform platform;
    platform_ = &platform;
    try {
        // The program's entry, as it runs it; Step starts at 0 in every process.
        Unit1::Step = 0;
        platform.setExecutablePath(kExecutable);
        tk::TApplication app(platform, fontEngine_, Unit1::programResources());
        app_ = &app;
        app.Initialize();
        app.CreateForm(Unit1::Form1);
        // observe wraps whatever OnClick holds at this moment, so the form must already exist with
        // its handlers connected.
        observe(*Unit1::Form1->Button1, "Button1Click");
        observe(*Unit1::Form1->Button2, "Button2Click");
        observe(*Unit1::Form1->Button3, "Button3Click");
        const std::string storedTexts = textBoxTexts();
        platform.call([this] { nextAction(); });
        app.Run();
        // The form has to survive the loop, because checkState and textBoxTexts still read it
        // after Run returns.
        checkState();
        if (!endRequested_) fail("the program ended, but neither by the fourth press nor by a close request");
        if (textBoxTexts() != storedTexts) ++tally_.runsThatEditedText;
    } catch (const SoakFailure&) {
        // fail has already written the whole message, so the exception goes on unchanged; the
        // handler below would wrap it a second time, as a SoakFailure is a std::exception too.
        Unit1::Form1 = nullptr;
        throw;
    } catch (const std::exception& error) {
        Unit1::Form1 = nullptr;
        fail(std::string("the program threw: ") + error.what());
    }
    Unit1::Form1 = nullptr;
    app_ = nullptr;
    platform_ = nullptr;
}

void TrickSoak::observe(tk::TButton& button, std::string handler) {
    button.OnClick = [this, handler, original = std::move(button.OnClick)](tk::TObject* sender) {
        // While the message is open Button3Click has not returned, yet nextAction goes on from the
        // modal loop; a click that got through to a button of the main window is caught here.
        if (runningHandler_) fail(handler + " ran while " + *runningHandler_ + " was still running");
        if (openMessage()) fail(handler + " ran while the information message was open");
        const TrickState before = trickState();
        runningHandler_ = handler;
        original(sender);
        runningHandler_.reset();
        checkState();
        // Button2 on the title page is the first press and Button1 takes Step from 0 to 1 to 2, so
        // a Button1 press that begins at Step 2 is the fourth. If a close was requested before it,
        // the run is already counted there and is not counted twice.
        if (handler == "Button1Click" && before.step == 2) {
            if (!endRequested_) ++tally_.endsByFourthPress;
            endRequested_ = "the fourth press";
        }
        if (handler == "Button3Click") {
            ++tally_.messagesShown;
            if (openMessage()) fail("the information message is still open after Button3Click returned");
            if (trickState() != before) fail("the information message changed the trick");
        }
        if (trickState().step == 2 && before.step != 2) ++tally_.page3Reached;
    };
}

void TrickSoak::nextAction() {
    // The call queued behind the ending press must never get its turn.
    if (endRequested_) fail("the program still takes events after " + *endRequested_);
    checkState();
    if (tally_.actions >= budget_) {
        requestClose("a close request, the budget spent");
        return;
    }
    if (random_.below(1000) < kClosePerMille) {
        requestClose("a close request");
        return;
    }
    HeadlessWindow& mainWindow = *static_cast<HeadlessWindow*>(Unit1::Form1->window());
    HeadlessWindow* box = openMessage();
    const SoakScene scene{*platform_, mainWindow, *Unit1::Form1, box, box ? app_->modalForm() : nullptr};
    ++tally_.actions;
    // Remembered before the events are delivered, so a failure they cause lists this action too.
    remember(std::to_string(tally_.actions) + ": " + input_.queueNext(scene));
    // Queued after the input, so that the next check sees its effect. The close requests above
    // return without queuing another call.
    platform_->call([this] { nextAction(); });
}

void TrickSoak::requestClose(std::string why) {
    remember(why);
    endRequested_ = std::move(why);
    ++tally_.endsByClose;
    // The close button of the frame: the window system reports it even while the
    // information message has disabled the window.
    auto* mainWindow = static_cast<HeadlessWindow*>(Unit1::Form1->window());
    if (!mainWindow) fail("the main window has gone before the end");
    mainWindow->report(tk::platform::CloseRequested{});
}

void TrickSoak::remember(std::string action) {
    recent_.push_back(std::move(action));
    while (recent_.size() > kRecentActions) recent_.pop_front();
}

std::string TrickSoak::textBoxTexts() const {
    const Unit1::TForm1& f = *Unit1::Form1;
    // The separators keep the boxes apart: without them, "ab" and "c" would equal "a" and "bc".
    return f.Memo1->Text() + '\0' + f.Memo2->Text() + '\0' + f.Memo3->Text();
}

TrickSoak::TrickState TrickSoak::trickState() const {
    const Unit1::TForm1& f = *Unit1::Form1;
    // The order is that of the columns of kPages; the nine flags are all bool, so a swap would
    // compile unnoticed.
    return {f.Label1->Visible(),  f.Label2->Visible(), f.Image1->Visible(), f.Memo1->Visible(),
            f.Memo2->Visible(),   f.Image2->Visible(), f.Memo3->Visible(),  f.Button2->Visible(),
            f.Button1->Visible(), Unit1::Step};
}

HeadlessWindow* TrickSoak::openMessage() const {
    for (HeadlessWindow* w : platform_->windows())
        if (w->options().dialog && w->visible()) return w;
    return nullptr;
}

void TrickSoak::checkState() {
    const Unit1::TForm1& f = *Unit1::Form1;
    const TrickState s = trickState();
    if (s.step < 0 || s.step > 2) fail("Step is " + std::to_string(s.step));
    if (s.image1 && s.image2) fail("Image1 and Image2 are both visible");
    if (!f.Label3->Visible()) fail("Label3 is hidden");
    if (!f.Button3->Visible()) fail("Button3 is hidden");
    bool known = false;
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        const auto& flags = kPages[i];
        const TrickState page{flags[0], flags[1], flags[2], flags[3], flags[4],
                              flags[5], flags[6], flags[7], flags[8], kPageSteps[i]};
        known = known || s == page;
    }
    if (!known) {
        std::string shown;
        for (const tk::TControl* c : f.Controls())
            if (c->Visible()) shown += " " + c->Name();
        fail("the window shows none of the four pages: Step " + std::to_string(s.step) + ", visible" + shown);
    }

    const auto* mainWindow = static_cast<const HeadlessWindow*>(f.window());
    if (!mainWindow || !mainWindow->visible()) fail("the main window is not on screen");
    int dialogs = 0;
    // Counted here rather than through openMessage, which stops at the first visible dialog and
    // could not tell two from one.
    for (const HeadlessWindow* w : platform_->windows()) dialogs += w->options().dialog && w->visible();
    if (dialogs > 1) fail(std::to_string(dialogs) + " information messages are open at once");
    if (dialogs == 1 && (mainWindow->inputEnabled() || f.inputEnabled()))
        fail("the main window takes input while the information message is open");
    if (dialogs == 0 && !f.inputEnabled()) fail("the main window takes no input with no message open");
}

void TrickSoak::fail(const std::string& what) const {
    std::string message = what + "\n  in run " + std::to_string(tally_.runs) + ", after action " +
                          std::to_string(tally_.actions) + "; the last actions:";
    // These may include actions of the run before, since recent_ is not cleared between runs.
    for (const std::string& action : recent_) message += "\n    " + action;
    throw SoakFailure(message);
}

}  // namespace corvalina::soak
