// The setup program under Wine as an administrator uses it: silent installs over an older
// version and over the same one, what they leave (the files, the Start-menu shortcut, the
// entry under "Apps and features"), the installed program playing the trick, and a silent
// uninstall that leaves none of it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUninstallKey =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvalina";
constexpr const char* kInstalledExe = "C:\\Program Files\\Corvalina\\Corvalina.exe";

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A Linux program's standard output, or nothing when it fails.
std::optional<std::string> outputOf(const std::string& program, const std::vector<std::string>& args) {
    const fs::path captured =
        fs::path(::testing::TempDir()) / ("installer-output-" + std::to_string(getpid()));
    std::vector<std::string> shellArgs{"-c", "f=$1; shift; exec \"$@\" >\"$f\"", "sh", captured.string(),
                                       program};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    e2e::LaunchOptions options;
    options.stderrPath = "/dev/null";
    e2e::ChildProcess process("/bin/sh", shellArgs, options);
    if (process.waitForExit(std::chrono::seconds(60)) != 0) return std::nullopt;
    return contentsOf(captured);
}

class CorvalinaInstallerUnderWine : public CorvalinaUnderWine {
protected:
    fs::path driveC() const { return fs::path(session().prefix()) / "drive_c"; }
    fs::path installFolder() const { return driveC() / "Program Files" / "Corvalina"; }
    fs::path shortcut() const {
        return driveC() / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" /
               "Corvalina.lnk";
    }

    // The values of the uninstall entry, by name; empty when there is no entry.
    std::map<std::string, std::string> uninstallEntry() {
        std::string listing;
        std::map<std::string, std::string> values;
        if (session().run({"reg", "query", kUninstallKey}, &listing) != 0) return values;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string name, type, value;
            if (!(fields >> name >> type) || type.rfind("REG_", 0) != 0) continue;
            std::getline(fields >> std::ws, value);
            values[name] = value;
        }
        return values;
    }

    // What the shortcut's file says of one field ("Local path", "Working directory").
    std::string shortcutField(const std::string& field) {
        const auto info = outputOf("lnkinfo", {shortcut().string()});
        if (!info) return "(lnkinfo failed)";
        std::istringstream lines(*info);
        for (std::string line; std::getline(lines, line);) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            if (name == field) return line.substr(line.find_first_not_of(" \t", colon + 1));
        }
        return "(no " + field + ")";
    }

    static std::set<std::string> namesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(CorvalinaInstallerUnderWine, InstallsOverOlderAndSameVersionPlaysAndUninstallsWithoutATrace) {
    // An older version, made by the same script from the same program.
    const fs::path older =
        fs::path(::testing::TempDir()) / ("Corvalina-0.9-setup-" + std::to_string(getpid()) + ".exe");
    ASSERT_TRUE(outputOf(MAKE_INSTALLER, {CORVALINA_WINDOWS_EXE, "0.9", older.string()}));
    ASSERT_EQ(session().run({older.string(), "/S"}), 0);
    EXPECT_EQ(uninstallEntry()["DisplayVersion"], "0.9");
    fs::remove(older);

    // The newer one over it, then the same one again.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time == 1 ? "over the older version" : "over the same version");
        ASSERT_EQ(session().run({CORVALINA_WINDOWS_INSTALLER, "/S"}), 0);
        ASSERT_TRUE(fs::is_directory(installFolder()));
        EXPECT_EQ(namesIn(installFolder()), (std::set<std::string>{"Corvalina.exe", "Uninstall.exe"}));
        EXPECT_TRUE(contentsOf(installFolder() / "Corvalina.exe") == contentsOf(CORVALINA_WINDOWS_EXE))
            << "the installed program is not the one built";
        auto entry = uninstallEntry();
        EXPECT_EQ(entry["DisplayName"], "Corvalina");
        EXPECT_EQ(entry["DisplayVersion"], CORVALINA_VERSION);
        EXPECT_EQ(entry["Publisher"], "The Corvalina developers");
        EXPECT_EQ(entry["DisplayIcon"], std::string(kInstalledExe) + ",0");
        EXPECT_EQ(entry["InstallLocation"], "C:\\Program Files\\Corvalina");
        EXPECT_EQ(entry["UninstallString"], "\"C:\\Program Files\\Corvalina\\Uninstall.exe\"");
        EXPECT_EQ(entry["QuietUninstallString"], "\"C:\\Program Files\\Corvalina\\Uninstall.exe\" /S");
        // The size in KB, as "Apps and features" shows it: the program's and the uninstaller's.
        const auto sizeKb =
            std::stoul(entry["EstimatedSize"].empty() ? "0" : entry["EstimatedSize"], nullptr, 16);
        EXPECT_GE(sizeKb, fs::file_size(CORVALINA_WINDOWS_EXE) / 1024);
        EXPECT_EQ(shortcutField("Local path"), kInstalledExe);
        EXPECT_EQ(shortcutField("Working directory"), "C:\\Program Files\\Corvalina");
    }

    start(kInstalledExe);
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    ASSERT_TRUE(advance(3));
    click(button1);
    EXPECT_EQ(waitForExit(), 0);

    // The uninstaller copies itself away and returns at once: its work ends a moment later.
    ASSERT_EQ(session().run({"C:\\Program Files\\Corvalina\\Uninstall.exe", "/S"}), 0);
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return !fs::exists(installFolder()) && !fs::exists(shortcut()) && uninstallEntry().empty(); },
        std::chrono::seconds(30)))
        << "left behind: " << (fs::exists(installFolder()) ? "the program's folder " : "")
        << (fs::exists(shortcut()) ? "the shortcut " : "")
        << (uninstallEntry().empty() ? "" : "the uninstall entry");
}

}  // namespace
}  // namespace wine
