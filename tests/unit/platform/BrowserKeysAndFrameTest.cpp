// The web page's backend without a page: what a key the DOM names means, and which part of
// the frame the backend draws lies under the pointer.

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/platform/browser/ClassicFrame.h"
#include "toolkit/platform/browser/DomKeys.h"

namespace tk::platform::browser {
namespace {

struct DomKeyCase {
    const char* key;
    const char* code;
    unsigned modifiers;
    Key expectedKey;
    const char* expectedText;
};

TEST(DomKeys, MeanWhatTheSameKeysMeanOnTheDesktop) {
    const DomKeyCase cases[] = {
        {"a", "KeyA", NoModifier, Key::A, "a"},
        {"A", "KeyA", Shift, Key::A, "A"},
        {"q", "KeyQ", NoModifier, Key::None, "q"},  // a letter with no meaning of its own
        {"è", "BracketLeft", NoModifier, Key::None, "è"},
        {"😀", "", NoModifier, Key::None, "😀"},  // four bytes of UTF-8 are one character
        {" ", "Space", NoModifier, Key::Space, " "},
        {"Enter", "Enter", NoModifier, Key::Enter, ""},
        {"Tab", "Tab", Shift, Key::Tab, ""},
        {"ArrowLeft", "ArrowLeft", Shift | Ctrl, Key::Left, ""},
        {"PageDown", "PageDown", NoModifier, Key::PageDown, ""},
        {"c", "KeyC", Ctrl, Key::C, ""},            // a command types nothing
        {"с", "KeyC", Ctrl, Key::C, ""},            // Cyrillic es on the C key still copies
        {"€", "KeyE", Ctrl | Alt, Key::None, "€"},  // AltGr, as Windows reports it
        {"e", "KeyE", Alt, Key::None, "e"},
        {"Dead", "BracketLeft", NoModifier, Key::None, ""},  // its result comes as text later
        {"F5", "F5", NoModifier, Key::None, ""},
        {"Shift", "ShiftLeft", Shift, Key::None, ""},
        {"", "", NoModifier, Key::None, ""},
    };
    for (const DomKeyCase& c : cases) {
        const KeyEvent event = keyFromDom(c.key, c.code, c.modifiers);
        EXPECT_EQ(event.key, c.expectedKey) << c.key << " " << c.code;
        EXPECT_EQ(event.text, c.expectedText) << c.key << " " << c.code;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.key;
    }
}

TEST(ClassicFrame, FollowsTheDensity) {
    const FrameMetrics at96 = FrameMetrics::at(96, false), at192 = FrameMetrics::at(192, false);
    EXPECT_EQ(at96.outer({536, 348}), (gfx::Size{544, 375}));
    EXPECT_EQ(at192.border, 2 * at96.border);
    EXPECT_EQ(at192.captionHeight, 2 * at96.captionHeight);
    EXPECT_EQ(FrameMetrics::at(120, false).captionHeight, 23);  // 22.5 rounded as the layout rounds
    EXPECT_LT(FrameMetrics::at(96, true).border, at96.border);  // a dialog's thinner frame
}

TEST(ClassicFrame, TellsWhichPartIsUnderThePointer) {
    const ClassicFrame frame(FrameMetrics::at(96, false), nullptr, nullptr);
    const gfx::Size outer{544, 375};
    const gfx::Rect close = frame.closeButton(outer);
    struct PartCase {
        gfx::Point at;
        FramePart part;
    };
    const PartCase cases[] = {
        {{0, 0}, FramePart::Border},
        {{543, 374}, FramePart::Border},
        {{3, 100}, FramePart::Border},
        {{4, 4}, FramePart::Caption},
        {{200, 21}, FramePart::Caption},
        {{close.left, close.top}, FramePart::CloseButton},
        {{close.right() - 1, close.bottom() - 1}, FramePart::CloseButton},
        {{close.right(), close.top}, FramePart::Caption},
        {{4, 23}, FramePart::Client},
        {{539, 370}, FramePart::Client},
        {{540, 370}, FramePart::Border},
    };
    for (const PartCase& c : cases) EXPECT_EQ(frame.partAt(outer, c.at), c.part) << c.at.x << "," << c.at.y;
    EXPECT_LE(close.right(), outer.width - 4);  // inside the caption bar, clear of the border
}

}  // namespace
}  // namespace tk::platform::browser
