// Corvalina.exe under Wine takes its look from the system as a Windows program does: the
// colour scheme (a high-contrast one too) and the message font of its information box.

#include <cstdio>
#include <sstream>

#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

using Colour = std::uint32_t;  // 0xRRGGBB, as screenshots hold them

// "High Contrast Black" as the Control Panel writes it: white text on black faces.
constexpr const char* kHighContrastBlack = R"(REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Colors]
"ActiveBorder"="255 255 255"
"ActiveTitle"="0 0 255"
"Background"="0 0 0"
"ButtonDkShadow"="255 255 255"
"ButtonFace"="0 0 0"
"ButtonHilight"="255 255 255"
"ButtonLight"="192 192 192"
"ButtonShadow"="128 128 128"
"ButtonText"="255 255 255"
"GrayText"="0 255 0"
"Hilight"="0 0 255"
"HilightText"="255 255 255"
"InfoText"="255 255 255"
"InfoWindow"="0 0 0"
"Menu"="0 0 0"
"MenuText"="255 255 255"
"Scrollbar"="0 0 0"
"TitleText"="255 255 255"
"Window"="0 0 0"
"WindowFrame"="255 255 255"
"WindowText"="255 255 255"
)";
// The face and text must agree with "ButtonFace" and "WindowText" in the settings above. The
// classic grey is looked for only to show that none of it is left.
constexpr Colour kContrastFace = 0x000000;
constexpr Colour kContrastText = 0xFFFFFF;
constexpr Colour kClassicFace = 0xD4D0C8;

// Counts the pixels of exactly this colour. The box is clipped at the picture's right and bottom
// edges only, so its left and top must not be negative.
int pixelsOf(const Screenshot& picture, Box box, Colour colour) {
    int count = 0;
    for (int y = box.top; y < std::min(box.top + box.height, picture.height); ++y)
        for (int x = box.left; x < std::min(box.left + box.width, picture.width); ++x)
            count += picture.at(x, y) == colour;
    return count;
}

// The scheme is imported in SetUp, before the test body calls start(), so the program finds it in
// place from its first painting. TearDown restores the settings, or later tests in the same
// session would run in high contrast.
class CorvalinaInHighContrastUnderWine : public CorvalinaUnderWine {
protected:
    void SetUp() override { session().importSettings(kHighContrastBlack); }
    void TearDown() override {
        CorvalinaUnderWine::TearDown();
        session().restoreSettings();
    }
};

// Each page and the box in the scheme's colours: the window's face and the text of the window
// font, and nothing left in the classic grey.
TEST_F(CorvalinaInHighContrastUnderWine, EveryPageAndTheBoxTakeTheSchemesFaceAndText) {
    start();
    // Indexed by page: the place where each page has text to look for.
    const Box texts[] = {label1, memo1FirstLine, memo2FirstLine, memo3};
    for (int page = 0; page <= 3; ++page) {
        SCOPED_TRACE(e2e::pageAfter(page).name);
        // The title page needs no click. Button2 leads from it to page 1, and button1 from there
        // to pages 2 and 3.
        if (page > 0) click(page == 1 ? button2 : button1);
        ASSERT_TRUE(waitForPage(e2e::pageAfter(page)));
        const Screenshot picture = settledClientArea();
        const Box whole{0, 0, picture.width, picture.height};
        EXPECT_EQ(pixelsOf(picture, whole, kClassicFace), 0);
        // A plain box must be the face colour throughout, so the count has to equal its area: 10
        // by 5 needs all 50. A box reaching outside the picture fails too, as its clipped part is
        // not counted.
        for (const Box& plain : e2e::pageAfter(page).plain)
            EXPECT_EQ(pixelsOf(picture, plain, kContrastFace), plain.width * plain.height);
        // Smoothed edges blend text and face, so only some pixels need the exact text colour.
        EXPECT_GT(pixelsOf(picture, texts[page], kContrastText), 0) << "the text in the scheme's colour";
    }
    click(button3);
    const auto message = waitForMessage();
    ASSERT_TRUE(message);
    // The box can be on screen before it is painted, so its corner is captured anew until it holds
    // a single colour.
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            return x().capture(x().root(), message->client).coloursIn({0, 0, 4, 4}) == 1;
        },
        std::chrono::seconds(10)));
    const Screenshot box = x().capture(x().root(), message->client);
    e2e::writePng(screenshotPath("message"), box);
    EXPECT_EQ(box.at(1, 1), kContrastFace);
    // Only the upper half is counted, so white in the lower half cannot pass for the message's
    // text.
    EXPECT_GT(pixelsOf(box, {0, 0, box.width, box.height / 2}, kContrastText), 0);
}

// The message font as the Control Panel keeps it: a LOGFONTW, as bytes.
std::string messageFontSetting(int height, int weight, const std::string& face) {
    // A LOGFONTW is 92 bytes: five 4-byte numbers, eight single bytes, then at offset 28 the face
    // as 32 UTF-16 units. Height is the first number and weight the fifth, at 16.
    std::vector<unsigned char> bytes(92, 0);
    const auto putLong = [&](std::size_t at, int value) {
        // Lowest byte first, as Windows stores it: -11 is 0xFFFFFFF5 and becomes f5 ff ff ff.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i));
    };
    putLong(0, height);
    putLong(16, weight);
    // Stops at 31 characters so that the last unit stays zero and ends the name. Only the low byte
    // of each unit is set, which suits ASCII names.
    for (std::size_t i = 0; i < face.size() && i < 31; ++i)
        bytes[28 + 2 * i] = static_cast<unsigned char>(face[i]);
    std::ostringstream reg;
    reg << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\n\"MessageFont\"=hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        reg << (i ? "," : "") << hex;
    }
    reg << "\n";
    return reg.str();
}

// A negative height asks for the size of the characters without the internal leading: -11 is 8
// points at 96 dots per inch, 8 × 96 / 72 rounded.
struct MessageFontCase {
    const char* face;
    int height;
    int weight;
    int textWidth;  // of the ink of the box's one line, measured
};

// The base fixture is a plain Test with no parameter, so the parameter comes in through a second
// base.
class CorvalinaMessageFontUnderWine : public CorvalinaUnderWine,
                                      public ::testing::WithParamInterface<MessageFontCase> {
protected:
    void SetUp() override {
        session().importSettings(messageFontSetting(GetParam().height, GetParam().weight, GetParam().face));
    }
    void TearDown() override {
        CorvalinaUnderWine::TearDown();
        // Removes only the value that SetUp imported and leaves the rest of the key. Without /f,
        // reg would wait for a confirmation.
        session().run(
            {"reg", "delete", "HKCU\\Control Panel\\Desktop\\WindowMetrics", "/v", "MessageFont", "/f"});
        session().endPrograms();
    }
};

// The columns of the box's client that hold ink above the button: the text's width.
int inkWidth(const Screenshot& box) {
    // The corner pixel stands for the background, so the measure does not depend on the scheme's
    // colours.
    const Colour face = box.at(0, 0);
    int left = box.width, right = -1;
    for (int y = 0; y < box.height * 2 / 5; ++y)
        for (int x = 0; x < box.width; ++x)
            if (box.at(x, y) != face) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Spans the first to the last inked column, gaps between words included: ink from 12 to 348
    // gives 337. With no ink `right` is still -1 and the width is 0.
    return right < left ? 0 : right - left + 1;
}

TEST_P(CorvalinaMessageFontUnderWine, TheBoxsTextIsInTheSystemsMessageFont) {
    start();
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    click(button3);
    const auto message = waitForMessage();
    ASSERT_TRUE(message) << "the information message did not show";
    Screenshot box;
    // The result is not checked here: if no ink shows in time, `box` keeps the last capture, which
    // is still written as a picture before the width of 0 fails the test.
    e2e::waitUntil(
        [&] {
            box = x().capture(x().root(), message->client);
            return inkWidth(box) > 0;
        },
        std::chrono::seconds(10));
    e2e::writePng(screenshotPath("message"), box);
    std::printf("%s %d weight %d: the text is %d pixels wide, the box's client %dx%d\n", GetParam().face,
                GetParam().height, GetParam().weight, inkWidth(box), box.width, box.height);
    // An exact width tells the faces apart: at the same height and weight, Tahoma gives 337 and MS
    // Sans Serif 295.
    EXPECT_EQ(inkWidth(box), GetParam().textWidth);
}

INSTANTIATE_TEST_SUITE_P(Faces, CorvalinaMessageFontUnderWine,
                         ::testing::Values(MessageFontCase{"Tahoma", -11, 400, 337},
                                           MessageFontCase{"MS Sans Serif", -11, 400, 295},
                                           MessageFontCase{"Tahoma", -16, 700, 449}),
                         [](const auto& testInfo) {
                             // Test names may hold only letters, digits and underscores, so the
                             // height loses its minus sign and the face its spaces:
                             // "MSSansSerif11", "Tahoma16Bold".
                             std::string name = std::string(testInfo.param.face) +
                                                std::to_string(-testInfo.param.height) +
                                                (testInfo.param.weight >= 600 ? "Bold" : "");
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace
}  // namespace wine
