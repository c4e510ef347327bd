// Which face file the FreeType engine takes, with folders holding real font files: the
// faces of one package, symbol faces among them, and no DejaVu.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/graphics/freetype/FaceFinder.h"

namespace tk::gfx {
namespace {

namespace fs = std::filesystem;

const fs::path kUrwFonts = "/usr/share/fonts/opentype/urw-base35";  // package fonts-urw-base35

struct FolderCase {
    const char* name;
    std::vector<const char*> files;  // copied from the URW fonts into the only font folder
    FontSpec fontSpec;
    // The file chosen: one of `files` in the folder, or one of the system's faces.
    const char* chosen;
    // The folder is named in a fonts.conf through FONTCONFIG_FILE, as a user may do,
    // rather than handed to the finder.
    bool namedByTheUser = false;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

FontSpec bold(const char* name) {
    FontSpec boldFont{name, -11};
    boldFont.bold = true;
    return boldFont;
}

// Restores an environment variable as it was.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FaceFinderInFolder : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        fs::create_directories(fonts_);
        for (const char* file : GetParam().files) fs::copy_file(kUrwFonts / file, fonts_ / file);
    }
    void TearDown() override { fs::remove_all(root_); }

    FaceFile find() {
        const FolderCase& c = GetParam();
        if (!c.namedByTheUser)
            return FaceFinder({fonts_.string()}, (root_ / "cache").string()).find(c.fontSpec);
        std::ofstream(root_ / "fonts.conf")
            << "<fontconfig><dir>" << fonts_.string() << "</dir></fontconfig>\n";
        const ScopedEnvironment file("FONTCONFIG_FILE", (root_ / "fonts.conf").string());
        return FaceFinder().find(c.fontSpec);
    }

    const fs::path root_ = fs::temp_directory_path() / ("corvalina-faces-" + std::to_string(getpid()));
    const fs::path fonts_ = root_ / "fonts";
};

TEST_P(FaceFinderInFolder, ChoosesAFaceThatHasTheLettersItDraws) {
    const FolderCase& c = GetParam();
    const FaceFile found = find();
    const bool fromTheFolder =
        std::find(c.files.begin(), c.files.end(), std::string_view(c.chosen)) != c.files.end();
    if (fromTheFolder)
        EXPECT_EQ(fs::path(found.path), fonts_ / c.chosen);
    else
        EXPECT_EQ(fs::path(found.path).filename().string(), std::string(c.chosen)) << found.path;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FaceFinderInFolder,
    testing::Values(
        // Neither the family asked for nor DejaVu Sans: a face with letters, never Dingbats.
        FolderCase{"DingbatsBesideASerifFace",
                   {"D050000L.otf", "C059-Roman.otf"},
                   {"MS Sans Serif", -11},
                   "C059-Roman.otf"},
        FolderCase{"TwoSymbolFacesBesideASansFace",
                   {"StandardSymbolsPS.otf", "D050000L.otf", "NimbusSans-Regular.otf"},
                   {"", -11},
                   "NimbusSans-Regular.otf"},
        // Among faces with the letters, the style asked for.
        FolderCase{"BoldAmongFacesWithLetters",
                   {"D050000L.otf", "C059-Roman.otf", "C059-Bold.otf"},
                   bold("No Such Family"),
                   "C059-Bold.otf"},
        // A symbol face asked for by name is what the program asked for.
        FolderCase{"SymbolFaceAskedForByName",
                   {"D050000L.otf", "C059-Roman.otf"},
                   {"D050000L", -11},
                   "D050000L.otf"},
        // Nothing with letters at all: the system's own configuration and its faces.
        FolderCase{"OnlySymbolFacesFallBackToTheSystemFaces",
                   {"D050000L.otf", "StandardSymbolsPS.otf"},
                   {"No Such Family", -11},
                   "DejaVuSans.ttf"},
        // A configuration the user names is the one read: the system's C059 is not there.
        FolderCase{"ConfigurationNamedByTheUser",
                   {"D050000L.otf", "C059-Roman.otf"},
                   {"C059", -11},
                   "C059-Roman.otf",
                   true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tk::gfx
