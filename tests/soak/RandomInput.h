#pragma once

// What the viewer and the window system do to the running program in the soak: clicks
// anywhere on the main window and on the information message, drags, keys, typed text,
// clipboard changes from other programs, resizes. Each action is queued on the headless
// platform as the events a real window system would deliver.

#include <optional>
#include <string>

#include "tests/soak/SoakRandom.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace corvalina::soak {

// Where input can go right now.
struct SoakScene {
    tk::platform::headless::HeadlessPlatform& platform;
    tk::platform::headless::HeadlessWindow& mainWindow;
    const tk::TForm& mainForm;
    tk::platform::headless::HeadlessWindow* boxWindow;  // the open information message, if any
    const tk::TForm* boxForm;
};

class RandomInput {
public:
    explicit RandomInput(SoakRandom& random) : random_(random) {}

    // Queues one action and says what it was, for the log of a failing run.
    std::string queueNext(const SoakScene& scene);

private:
    std::string clickMain(const SoakScene& scene);
    std::string clickControl(const SoakScene& scene);
    std::string doubleClickControl(const SoakScene& scene);
    std::string drag(const SoakScene& scene);
    std::string clickBox(const SoakScene& scene);
    std::string pressKey(const SoakScene& scene);
    std::string typeText(const SoakScene& scene);
    std::string changeClipboard(const SoakScene& scene);
    std::string resizeMain(const SoakScene& scene);
    std::string inputPastTheModalBox(const SoakScene& scene);
    std::string closeBox(const SoakScene& scene);

    tk::gfx::Point pointIn(tk::gfx::Rect area);
    // A point inside a visible control of `form`, in the client coordinates of its window.
    std::optional<tk::gfx::Point> pointOnAControl(const tk::TForm& form, std::string& which);

    SoakRandom& random_;
};

}  // namespace corvalina::soak
