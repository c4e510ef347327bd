#include <gtest/gtest.h>

#include <array>
#include <string>

#include "toolkit/core/application/ApplicationTitle.h"
#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace {

struct TitleCase {
    std::string path;
    std::string title;  // Windows-1252
    char separator = '/';
};

TEST(ApplicationTitle, FollowsTheFileNameRule) {
    const std::array cases{
        TitleCase{"/opt/trick/TRUCCO.EXE", "Trucco"},
        TitleCase{"/opt/trick/trucco.exe", "trucco"},
        TitleCase{"/opt/trick/Carte.Magiche.exe", "Carte"},
        TitleCase{"/opt/trick/.hidden", ""},
        TitleCase{"/usr/bin/Corvalina", "Corvalina"},
        TitleCase{"Corvalina", "Corvalina"},
        TitleCase{"/dir.with.dots/TRUCCO", "Trucco"},
        // Accented capitals lower-case; the first character keeps its case.
        TitleCase{"/opt/\xC3\x89"
                  "COLE.exe",
                  "\xC9"
                  "cole"},
        TitleCase{"/opt/\xC3\xA9"
                  "COLE.exe",
                  "\xE9"
                  "cole"},
        TitleCase{"/opt/CAFF\xC3\x88", "Caff\xE8"},
        // Letters Windows-1252 cannot spell still give a title.
        TitleCase{"/opt/\xC5\x81\xC3\x93"
                  "D\xC5\xB9",
                  "?\xF3"
                  "d?"},
        // A backslash is an ordinary character here.
        TitleCase{"/opt/A\\B.exe", "A\\b"},
        // On Windows the backslash ends a folder's name, and the slash is a character of it.
        TitleCase{"C:\\Giochi\\TRUCCO.EXE", "Trucco", '\\'},
        TitleCase{"C:\\Giochi.Vecchi\\Carte.Magiche.exe", "Carte", '\\'},
        TitleCase{"\\\\server\\share\\.nascosto", "", '\\'},
        TitleCase{"C:\\Giochi/Vecchi\\A/B.exe", "A/b", '\\'},
        TitleCase{"TRUCCO.EXE", "Trucco", '\\'},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(tk::defaultApplicationTitle(c.path, c.separator), c.title) << c.path;
}

TEST(ApplicationTitle, UsesOnlyTheFirst255CharactersOfThePath) {
    const std::string dir = "/" + std::string(240, 'd') + "/";                  // 242 characters
    EXPECT_EQ(tk::defaultApplicationTitle(dir + "TRUCCO.EXE", '/'), "Trucco");  // 252 in all
    EXPECT_EQ(tk::defaultApplicationTitle(dir + "CARTEMAGICHEXYZ.EXE", '/'), "Cartemagichex");  // cut at 255
    // The separator falls beyond the cut: the whole kept path is the name.
    EXPECT_EQ(tk::defaultApplicationTitle("X" + std::string(299, 'Y') + "/TRUCCO", '/'),
              "X" + std::string(254, 'y'));
}

struct IdentityCase {
    std::string path;
    char separator;
    std::string title;           // UTF-8, as the window system gets it
    std::string executableName;  // UTF-8
};

// The platform says how its system spells paths, whatever system the program was built
// for: a browser page's name on a Windows build is no Windows path.
TEST(ApplicationTitle, ComesFromThePathAsThePlatformSpellsIt) {
    const std::array cases{
        IdentityCase{"/usr/bin/Corvalina", '/', "Corvalina", "Corvalina"},
        IdentityCase{"C:\\Giochi\\TRUCCO.EXE", '\\', "Trucco", "TRUCCO.EXE"},
        IdentityCase{"/opt/A\\B.exe", '/', "A\\b", "A\\B.exe"},
        IdentityCase{"C:\\Giochi/Vecchi\\\xC3\x89"
                     "COLE.exe",
                     '\\',
                     "\xC3\x89"
                     "cole",
                     "\xC3\x89"
                     "COLE.exe"},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.path);
        tk::platform::headless::HeadlessPlatform platform;
        platform.setExecutablePath(c.path);
        platform.setPathSeparator(c.separator);
        tk::TApplication app(platform, tk::gfx::openDefaultFontEngine(), tk::ResourceTable());
        app.setApplicationId("corvalina");
        tk::TForm* form = nullptr;
        app.CreateForm(form);
        ASSERT_EQ(platform.windows().size(), 1u);
        const tk::platform::WindowOptions& options = platform.windows().front()->options();
        EXPECT_EQ(options.applicationTitle, c.title);
        EXPECT_EQ(options.executableName, c.executableName);
        EXPECT_EQ(options.applicationId, "corvalina");
    }
}

}  // namespace
