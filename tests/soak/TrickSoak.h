#pragma once

// The soak: the real program, started in-process on the headless platform as its entry
// starts it, fed random input one action at a time from inside its own event loop (and
// from inside the information message's modal loop while that is open). After every
// action it checks what must always hold of the trick; the handlers of the main window
// are wrapped to see when they run. When the program ends, the way it ended is checked
// and it starts again, until the budget of actions is spent.

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/soak/RandomInput.h"
#include "tests/soak/SoakRandom.h"
#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace corvalina::soak {

// Something that must hold did not; the message names the run, the action and the
// actions before it.
class SoakFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SoakTally {
    long actions = 0;
    long runs = 0;
    long endsByFourthPress = 0;
    long endsByClose = 0;
    long messagesShown = 0;
    long page3Reached = 0;
    long runsThatEditedText = 0;
};

class TrickSoak {
public:
    TrickSoak(std::uint64_t seed, long actionBudget);

    // Throws SoakFailure.
    SoakTally run();

private:
    // What the viewer sees of the trick: the visibility that the handlers change, and Step.
    struct TrickState {
        bool label1, label2, image1, memo1, memo2, image2, memo3, button2, button1;
        std::int32_t step;
        bool operator==(const TrickState&) const = default;
    };

    void runProgramOnce();
    std::string textBoxTexts() const;
    void observe(tk::TButton& button, std::string handler);
    // Runs from inside the program's loop: checks, then queues the next action.
    void nextAction();
    void checkState();
    TrickState trickState() const;
    tk::platform::headless::HeadlessWindow* openMessage() const;
    void requestClose(std::string why);
    void remember(std::string action);
    [[noreturn]] void fail(const std::string& what) const;

    const long budget_;
    SoakRandom random_;
    RandomInput input_{random_};
    SoakTally tally_;
    std::deque<std::string> recent_;
    // One engine for every run, so that runs cost no font configuration each; every run's
    // application still starts with an empty font cache.
    const std::shared_ptr<tk::gfx::FontEngine> fontEngine_ = std::make_shared<tk::gfx::FreeTypeEngine>();

    // The current run.
    tk::platform::headless::HeadlessPlatform* platform_ = nullptr;
    tk::TApplication* app_ = nullptr;
    std::optional<std::string> runningHandler_;
    std::optional<std::string> endRequested_;
};

}  // namespace corvalina::soak
