// A face the user installed in the user's own font folder under a classic family's name
// serves that family, as on the system the program was made for: the big title label
// asks for "Comic Sans MS" and is drawn with the user's face, not with Comic Neue.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/e2e/CorvalinaFixture.h"
#include "toolkit/graphics/FontCache.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The box of the ink dark enough to be at least half covered, within a picture or a run.
struct InkBox {
    int width = 0;
    int height = 0;
};

std::ostream& operator<<(std::ostream& os, const InkBox& box) {
    return os << box.width << " x " << box.height;
}

bool near(const InkBox& a, const InkBox& b, int slack) {
    return std::abs(a.width - b.width) <= slack && std::abs(a.height - b.height) <= slack;
}

template <typename IsInk>
InkBox inkBox(int width, int height, IsInk isInk) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isInk(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? InkBox{} : InkBox{right - left + 1, bottom - top + 1};
}

// Black text on the window's colour: ink where the green channel is nearer black.
InkBox inkBox(const Screenshot& picture) {
    const int background = (picture.at(0, 0) >> 8) & 0xFF;
    return inkBox(picture.width, picture.height, [&](int x, int y) {
        return static_cast<int>((picture.at(x, y) >> 8) & 0xFF) * 2 < background;
    });
}

InkBox inkBox(const tk::gfx::TextCoverage& run) {
    return inkBox(run.width, run.height, [&](int x, int y) {
        return run.coverage[static_cast<std::size_t>(y) * run.width + x] >= 128;
    });
}

class CorvalinaWithUserFont : public CorvalinaOnXvfb {
protected:
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        fs::remove_all(home_);
    }

    // Sets the variables in this process as well, for the faces the test draws itself.
    void setEnvironment(const std::map<std::string, std::string>& environment) {
        for (const auto& [name, value] : environment) {
            const char* old = getenv(name.c_str());
            saved_.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;

    const fs::path home_ = fs::temp_directory_path() / ("corvalina-e2e-home-" + std::to_string(getpid()));
    const fs::path userFonts_ = home_ / ".local" / "share" / "fonts";
};

TEST_F(CorvalinaWithUserFont, ComicSansMSInstalledByTheUserDrawsTheTitle) {
    // DejaVu Serif under the name: a serif face, nothing like Comic Neue's hand.
    fs::create_directories(userFonts_);
    const std::string command = std::string("/usr/bin/python3 ") + RENAME_FONT_FAMILY + " " + DEJAVU_SERIF +
                                " " + (userFonts_ / "comic.ttf").string() + " 'Comic Sans MS'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (package python3-fonttools)";
    const std::map<std::string, std::string> environment{
        {"HOME", home_.string()},
        {"XDG_DATA_HOME", (home_ / ".local" / "share").string()},
        {"XDG_CACHE_HOME", (home_ / ".cache").string()}};

    // The title as each face draws it, at the label's size.
    const tk::gfx::FontSpec title{"Comic Sans MS", -37};
    setEnvironment(environment);
    tk::gfx::FontCache fonts(std::make_shared<tk::gfx::FreeTypeEngine>());
    const auto users = fonts.get(title);
    const auto comicNeue = fonts.get({"Comic Neue", -37});
    ASSERT_EQ(users->family(), "Comic Sans MS");
    const InkBox usersInk = inkBox(users->coverage("Corvalina")),
                 comicNeueInk = inkBox(comicNeue->coverage("Corvalina"));
    ASSERT_FALSE(near(usersInk, comicNeueInk, 3)) << usersInk << " against " << comicNeueInk;

    StartOptions options;
    options.environment = environment;
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(waitUntilSettled());
    const InkBox seen = inkBox(shot("title").crop(controls::label3));
    EXPECT_TRUE(near(seen, usersInk, 1)) << "the title's ink is " << seen << "; the user's face draws "
                                         << usersInk << ", Comic Neue " << comicNeueInk;
    session().requestClose(mainWindow());
    EXPECT_EQ(waitForExit(), 0);
}

}  // namespace
}  // namespace e2e
