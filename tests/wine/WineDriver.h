#pragma once

// Corvalina.exe under Wine, in the one Wine session of the test program (WineSession.h):
// clicks and keys by XTEST into Wine's virtual desktop, what Windows knows of its windows
// from window_list.exe, pixels from the X server, the exit code from `wine`.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ProgramDriver.h"
#include "tests/wine/WineSession.h"

namespace wine {

inline constexpr const char* kCaption = "Corvalina By Orvo Quarzello Zelandri";

class WineDriver : public e2e::ProgramDriver {
public:
    // The main window is disabled while the box is open: its frame and Alt+F4 do nothing
    // then, and a person has the taskbar entry or the end of the session.
    static std::vector<e2e::Closing> waysToClose(bool messageOpen);

    WineDriver() = default;
    // Ends the program if it still runs, and gives the session back its 96 dots per inch.
    ~WineDriver() override;
    WineDriver(const WineDriver&) = delete;
    WineDriver& operator=(const WineDriver&) = delete;

    ::testing::AssertionResult start(const std::string& exe, int dotsPerInch = 96);
    // The density as Windows keeps it: LogPixels of the user's desktop settings.
    ::testing::AssertionResult start(int dotsPerInch) override;
    void click(const e2e::Box& control) override;
    void key(const std::string& chord) override;
    e2e::Screenshot clientArea() override;
    e2e::Screenshot desktop() override;
    e2e::Box outerBox() override;
    std::optional<e2e::Box> waitForMessage() override;
    void close(e2e::Closing how) override;
    std::optional<int> waitForExit() override;
    // Wine paints through its desktop window: a step of painting takes longer to show.
    std::chrono::milliseconds paintingPause() const override { return std::chrono::milliseconds(200); }

    static WineSession& session() { return WineSession::get(); }
    e2e::XSession& x() { return session().x(); }
    // The main window as the system listed it when it showed.
    const WineWindow& mainWindow() const { return main_; }
    // The first of the program's visible windows that `accept` takes.
    std::optional<WineWindow> waitForWindow(const std::function<bool(const WineWindow&)>& accept);
    // The information box once it shows: the program's window that the main one owns.
    std::optional<WineWindow> waitForMessageWindow();
    // Ends the program now, if it still runs.
    void stop();

private:
    void useDensity(int dotsPerInch);

    std::unique_ptr<e2e::ChildProcess> program_;
    WineWindow main_;
    bool densityChanged_ = false;
};

}  // namespace wine
