#pragma once

// A running program on the headless platform: the application, Form1 built from the
// real stored layout, and helpers to click controls and look at what is shown.

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

namespace corvalina::test {

using tk::gfx::Point;
using tk::gfx::Size;
using tk::platform::Key;
using tk::platform::headless::HeadlessPlatform;
using tk::platform::headless::HeadlessWindow;

// The program's path as the system of this build spells it.
#if defined(_WIN32)
inline constexpr const char* kExecutable = "C:\\Programmi\\Corvalina\\Corvalina.exe";
#else
inline constexpr const char* kExecutable = "/usr/local/bin/Corvalina";
#endif

class TrickFixture : public ::testing::Test {
protected:
    // Starts the program as its entry does, up to the first show of the main window.
    void start(Size desktop = {1024, 768}, int ppi = 96) {
        platform.setDesktopSize(desktop);
        platform.setPixelsPerInch(ppi);
        Unit1::Step = 0;
        platform.setExecutablePath(kExecutable);
        app = std::make_unique<tk::TApplication>(platform, fontEngine, Unit1::programResources());
        app->Initialize();
        app->CreateForm(Unit1::Form1);
        app->MainForm()->Show();
        drain();
    }

    void TearDown() override {
        app.reset();
        Unit1::Form1 = nullptr;
    }

    Unit1::TForm1& form() { return *Unit1::Form1; }
    HeadlessWindow& mainWindow() { return *static_cast<HeadlessWindow*>(form().window()); }

    // Takes every queued event, as the event loop would, until none is left or the
    // program has taken its quit request; then paints.
    void drain() {
        while (platform.pendingEvents() > 0 && !app->Terminated()) app->handleMessage();
        app->processMessages();
    }

    // The middle of a control's box in the window's client coordinates.
    Point centreOf(const tk::TControl& control) const {
        const Point offset = Unit1::Form1->scrollBars().offset();
        return {control.Left() + control.Width() / 2 - offset.x,
                control.Top() + control.Height() / 2 - offset.y};
    }

    void queueClick(const tk::TControl& control) { platform.click(&mainWindow(), centreOf(control)); }

    // The window of the open message box, if any.
    HeadlessWindow* messageWindow() {
        for (HeadlessWindow* w : platform.windows())
            if (w->options().dialog && w->visible()) return w;
        return nullptr;
    }

    HeadlessPlatform platform;
    std::shared_ptr<tk::gfx::FontEngine> fontEngine = tk::gfx::openDefaultFontEngine();
    std::unique_ptr<tk::TApplication> app;
};

}  // namespace corvalina::test
