// Characters typed through Compose and dead keys follow the user's locale: Xlib's tables for
// it_IT.UTF-8 hold every character of Windows-1252, those of the "C" locale only ISO 8859-1.

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

using namespace controls;
using std::chrono::seconds;

std::map<std::string, std::string> localeEnvironment(const std::string& locale) {
    return {{"LOCPATH", E2E_LOCALES}, {"LANG", locale}, {"LC_ALL", locale}};
}

class CorvalinaInLocale : public CorvalinaOnXvfb {
protected:
    // Types `keys` at the end of Memo2's last line under `locale`; that line as copied.
    std::optional<std::string> typeAtTheEndOfATextBox(const std::string& locale,
                                                      const std::vector<std::string>& keys) {
        StartOptions options;
        options.environment = localeEnvironment(locale);
        // Bound while the program runs, a key could reach it before its new keyboard map does.
        options.keysyms = {"Multi_key", "dead_grave"};
        start(options);
        if (!waitForPage(titlePage()) || !advance(2)) return std::nullopt;
        click(memo2);
        session().key("ctrl+End");
        for (const std::string& key : keys) session().key(key);
        session().key("shift+Home");
        session().key("ctrl+c");
        return session().clipboardText(seconds(10));
    }
};

TEST_F(CorvalinaInLocale, ComposeAndDeadKeysTypeTheItalianLocalesCharacters) {
    // Compose e = (the euro sign), Compose o e (the oe ligature), dead grave then e.
    EXPECT_EQ(typeAtTheEndOfATextBox("it_IT.UTF-8",
                                     {"Multi_key", "e", "equal", "Multi_key", "o", "e", "dead_grave", "e"}),
              "Poi premi il tasto Avanza\xe2\x82\xac\xc5\x93\xc3\xa8");
}

// ISO 8859-1's tables know no euro sign and no ligature: in the "C" locale those sequences
// type neither, and the program goes on.
TEST_F(CorvalinaInLocale, ComposeInTheCLocaleTypesNoCharacterItLacks) {
    const auto line = typeAtTheEndOfATextBox("C", {"Multi_key", "e", "equal", "Multi_key", "o", "e"});
    ASSERT_TRUE(line) << "the program does not answer for the clipboard";
    EXPECT_TRUE(line->starts_with("Poi premi il tasto Avanza")) << *line;
    EXPECT_EQ(line->find("\xe2\x82\xac"), std::string::npos) << *line;
    EXPECT_EQ(line->find("\xc5\x93"), std::string::npos) << *line;
    EXPECT_FALSE(program().waitForExit(std::chrono::milliseconds(0))) << "the program ended";
}

// Only the character classification follows the user: numbers keep the form the program
// reads them in, so a density written with a decimal point still counts where the user's
// locale writes a comma.
TEST_F(CorvalinaOnXvfb, NumbersKeepTheirFormUnderTheUsersLocale) {
    StartOptions options;
    options.environment = localeEnvironment("it_IT.UTF-8");
    options.resources = "Xft.dpi:\t120.0\n";
    start(options);
    ASSERT_TRUE(waitUntilSettled());
    const Screenshot picture = shot("density");
    // At 120 dots per inch the window scrolls; at 96 the strip along its right edge is empty.
    const Box rightStrip{544 - 12, 0, 12, 375 - 20};
    EXPECT_GT(picture.coloursIn(rightStrip), 1) << "see " << screenshotPath("density");
}

}  // namespace
}  // namespace e2e
