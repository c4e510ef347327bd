/*
 * Runs shell scripts and Windows programs against one prefix and one X display. Each child process
 * gets its DISPLAY from launchOptions, so the X server has to exist before anything is launched.
 * Programs go through wine-run.sh; where their output is wanted, a shell redirects it into a file
 * beside the prefix, which is read once the process has ended. The calls that change the registry
 * finish by stopping Wine, so they belong before the program under test is started.
 */
#include "tests/wine/WineSession.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wine {
namespace {

const std::string kScripts = WINE_SCRIPTS;  // tests/windows: the prefix, run and stop scripts

}  // namespace

WineSession& WineSession::get() {
    static WineSession session;
    return session;
}

// The order matters: the X session connects to the server's display, and runScript reads that same
// display through launchOptions.
WineSession::WineSession() : prefix_(WINE_E2E_PREFIX) {
    server_ = std::make_unique<e2e::Xvfb>(1024, 768);
    session_ = std::make_unique<e2e::XSession>(server_->display());
    runScript("wine-prefix.sh", {prefix_, "1024x768"});
}

// The body runs before the members are destroyed, so the X server is still up for the stop script.
// An exception leaving a destructor would end the test program, hence the catch.
WineSession::~WineSession() {
    try {
        runScript("wine-stop.sh", {prefix_});
    } catch (const std::exception&) {
        // The server goes with the X server in any case.
    }
}

e2e::LaunchOptions WineSession::launchOptions() const {
    e2e::LaunchOptions options;
    options.environment["DISPLAY"] = server_->display();
    return options;
}

void WineSession::runScript(const std::string& script, const std::vector<std::string>& args) {
    e2e::LaunchOptions options = launchOptions();
    options.quiet = true;
    e2e::ChildProcess process(kScripts + "/" + script, args, options);
    const auto code = process.waitForExit(std::chrono::seconds(120));
    // An empty result, meaning the wait ran out, also compares unequal to 0, so a timeout throws
    // just as a failing exit code does.
    if (code != 0) throw std::runtime_error(script + " failed");
}

std::unique_ptr<e2e::ChildProcess> WineSession::start(const std::string& exe) {
    return std::make_unique<e2e::ChildProcess>(kScripts + "/wine-run.sh",
                                               std::vector<std::string>{prefix_, exe}, launchOptions());
}

std::vector<WineWindow> WineSession::windows() {
    const std::string listing = prefix_ + ".windows";
    // The script, prefix, program and listing reach the shell as $0 to $3, so spaces in them need
    // no quoting. With exec the shell is replaced, and the exit code waited for is that of the
    // script.
    e2e::ChildProcess lister("/bin/sh",
                             {"-c", "exec \"$0\" \"$1\" \"$2\" >\"$3\"", kScripts + "/wine-run.sh", prefix_,
                              WINDOW_LIST_EXE, listing},
                             launchOptions());
    if (lister.waitForExit(std::chrono::seconds(30)) != 0) throw std::runtime_error("window_list.exe failed");
    std::vector<WineWindow> found;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        WineWindow w;
        int right = 0, bottom = 0;
        // The outer box arrives as edges and the client box as a size: an outer left of 100 and
        // right of 500 become a width of 400.
        fields >> w.handle >> w.owner >> w.visible >> w.enabled >> w.icon >> w.outer.left >> w.outer.top >>
            right >> bottom >> w.client.left >> w.client.top >> w.client.width >> w.client.height;
        w.outer.width = right - w.outer.left;
        w.outer.height = bottom - w.outer.top;
        // Skips the one separator after the last number. The class name then runs to the tab and
        // the caption to the end of the line, so both may contain spaces.
        fields.ignore(1);
        std::getline(fields, w.className, '\t');
        std::getline(fields, w.caption);
        // An empty caption makes the last getline fail, so a window whose class name was read is
        // kept all the same.
        if (fields || !w.className.empty()) found.push_back(w);
    }
    return found;
}

void WineSession::endSession() {
    e2e::LaunchOptions options = launchOptions();
    options.quiet = true;
    e2e::ChildProcess wineboot(kScripts + "/wine-run.sh", {prefix_, "wineboot", "--end-session"}, options);
    // The result is ignored: neither a timeout nor a failing exit code is reported to the caller.
    wineboot.waitForExit(std::chrono::seconds(60));
}

void WineSession::endPrograms() {
    // Restarting the server ends what ran in it; the next start brings the desktop back.
    runScript("wine-stop.sh", {prefix_});
}

void WineSession::setUserValue(const std::string& key, const std::string& name, const std::string& dword) {
    e2e::LaunchOptions options = launchOptions();
    options.quiet = true;
    e2e::ChildProcess reg(kScripts + "/wine-run.sh",
                          {prefix_, "reg", "add", key, "/v", name, "/t", "REG_DWORD", "/d", dword, "/f"},
                          options);
    if (reg.waitForExit(std::chrono::seconds(60)) != 0)
        throw std::runtime_error("reg add " + key + " failed");
    endPrograms();
}

void WineSession::importSettings(const std::string& regFile) {
    const std::string path = prefix_ + ".settings.reg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // regedit opens it.
    std::ofstream(path) << regFile;
    if (run({"regedit", "/S", windowsPath(path)}) != 0)
        throw std::runtime_error("regedit " + path + " failed");
    endPrograms();
}

void WineSession::restoreSettings() {
    // wine-prefix.sh keeps the settings it made the prefix with beside them.
    const std::string path = prefix_ + "/corvalina-tests.reg";
    if (run({"regedit", "/S", windowsPath(path)}) != 0)
        throw std::runtime_error("regedit " + path + " failed");
    endPrograms();
}

int WineSession::run(const std::vector<std::string>& commandLine, std::string* output) {
    const std::string captured = prefix_ + ".output";
    // After "sh" as $0, $1 is the output file; shift drops it and "$@" is the command to run.
    std::vector<std::string> args{"-c",
                                  "f=$1; shift; exec \"$@\" >\"$f\"",
                                  "sh",
                                  output ? captured : "/dev/null",
                                  kScripts + "/wine-run.sh",
                                  prefix_};
    args.insert(args.end(), commandLine.begin(), commandLine.end());
    e2e::ChildProcess process("/bin/sh", args, launchOptions());
    const auto code = process.waitForExit(std::chrono::seconds(60));
    // Only a timeout throws here; a nonzero exit code is returned for the caller to judge.
    if (!code) throw std::runtime_error(commandLine.front() + " did not end in 60 s");
    if (output) {
        std::ifstream in(captured);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        output->erase(std::remove(output->begin(), output->end(), '\r'), output->end());
    }
    return *code;
}

std::string WineSession::windowsPath(const std::string& path) {
    // Wine's drive Z: is the root of the Linux file system.
    std::string windows = "Z:" + path;
    // "/tmp/a.reg" becomes "Z:\tmp\a.reg"; the path must be absolute to count from the drive's
    // root.
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

}  // namespace wine
