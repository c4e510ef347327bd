// Characters typed through Compose and dead keys follow the user's locale: Xlib's tables for
// it_IT.UTF-8 hold every character of Windows-1252, those of the "C" locale only ISO 8859-1.

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

using namespace controls;
using std::chrono::seconds;

struct LocaleCase {
    const char* name;
    const char* locale;
    // What the keys below type at the end of Memo2's last line.
    std::string typed;
};

std::map<std::string, std::string> localeEnvironment(const std::string& locale) {
    return {{"LOCPATH", E2E_LOCALES}, {"LANG", locale}, {"LC_ALL", locale}};
}

class CorvalinaInLocale : public CorvalinaOnXvfb, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(CorvalinaInLocale, ComposeAndDeadKeysTypeTheLocalesCharacters) {
    StartOptions options;
    options.environment = {
        {"LOCPATH", E2E_LOCALES}, {"LANG", GetParam().locale}, {"LC_ALL", GetParam().locale}};
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    ASSERT_TRUE(advance(2));
    click(memo2);
    session().key("ctrl+End");
    // Compose e = (the euro sign), Compose o e (the oe ligature), dead grave then e.
    for (const char* key : {"Multi_key", "e", "equal", "Multi_key", "o", "e", "dead_grave", "e"})
        session().key(key);
    session().key("shift+Home");
    session().key("ctrl+c");
    EXPECT_EQ(session().clipboardText(seconds(10)), "Poi premi il tasto Avanza" + GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Locales, CorvalinaInLocale,
                         ::testing::Values(LocaleCase{"Italian", "it_IT.UTF-8",
                                                      "\xe2\x82\xac\xc5\x93\xc3\xa8"},
                                           // ISO 8859-1's tables know no euro sign and no ligature: those
                                           // sequences type nothing, and the rest still works.
                                           LocaleCase{"C", "C", "\xc3\xa8"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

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
