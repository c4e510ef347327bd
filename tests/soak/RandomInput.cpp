/*
 * Makes one random action at a time for a soak run and returns a line of text that tells what was
 * done. queueNext draws an action by weight, and the action draws its own details, reads the scene
 * for sizes and controls, and hands the input to the scene's platform. An action whose target is
 * missing falls back to a simpler one or to a fixed point, so each call sends something. The
 * choices come from random_, so adding, dropping or reordering draws shifts the ones that follow.
 */
#include "tests/soak/RandomInput.h"

#include <array>
#include <string_view>

#include "toolkit/core/controls/TControl.h"

namespace corvalina::soak {

namespace {

using tk::gfx::Point;
using tk::gfx::Rect;
using tk::platform::Key;
using tk::platform::MouseButton;
namespace mods = tk::platform;

// One entry of the key table: modifiers is a set of bits joined with |, and name is the text that
// goes into the returned description.
struct KeyStroke {
    Key key;
    unsigned modifiers;
    std::string_view name;
};

// Every key the trick or a text box gives a meaning to, with and without the modifiers
// that change it, and a few that should mean nothing.
constexpr std::array kKeys{
    KeyStroke{Key::Enter, 0, "Enter"},
    KeyStroke{Key::Enter, mods::Shift, "Shift+Enter"},
    KeyStroke{Key::Enter, mods::Ctrl, "Ctrl+Enter"},
    KeyStroke{Key::Space, 0, "Space"},
    KeyStroke{Key::Space, mods::Alt, "Alt+Space"},
    KeyStroke{Key::Tab, 0, "Tab"},
    KeyStroke{Key::Tab, mods::Shift, "Shift+Tab"},
    KeyStroke{Key::Tab, mods::Ctrl, "Ctrl+Tab"},
    KeyStroke{Key::Escape, 0, "Esc"},
    KeyStroke{Key::Left, 0, "Left"},
    KeyStroke{Key::Right, 0, "Right"},
    KeyStroke{Key::Up, 0, "Up"},
    KeyStroke{Key::Down, 0, "Down"},
    KeyStroke{Key::Left, mods::Shift, "Shift+Left"},
    KeyStroke{Key::Right, mods::Ctrl | mods::Shift, "Ctrl+Shift+Right"},
    KeyStroke{Key::Up, mods::Shift, "Shift+Up"},
    KeyStroke{Key::Down, mods::Shift, "Shift+Down"},
    KeyStroke{Key::Left, mods::Ctrl, "Ctrl+Left"},
    KeyStroke{Key::Home, 0, "Home"},
    KeyStroke{Key::End, mods::Shift, "Shift+End"},
    KeyStroke{Key::Home, mods::Ctrl, "Ctrl+Home"},
    KeyStroke{Key::End, mods::Ctrl, "Ctrl+End"},
    KeyStroke{Key::PageUp, 0, "PageUp"},
    KeyStroke{Key::PageDown, mods::Shift, "Shift+PageDown"},
    KeyStroke{Key::Backspace, 0, "Backspace"},
    KeyStroke{Key::Backspace, mods::Ctrl, "Ctrl+Backspace"},
    KeyStroke{Key::Delete, 0, "Delete"},
    KeyStroke{Key::Delete, mods::Shift, "Shift+Delete"},
    KeyStroke{Key::Insert, mods::Ctrl, "Ctrl+Insert"},
    KeyStroke{Key::Insert, mods::Shift, "Shift+Insert"},
    KeyStroke{Key::A, mods::Ctrl, "Ctrl+A"},
    KeyStroke{Key::C, mods::Ctrl, "Ctrl+C"},
    KeyStroke{Key::X, mods::Ctrl, "Ctrl+X"},
    KeyStroke{Key::V, mods::Ctrl, "Ctrl+V"},
    KeyStroke{Key::Z, mods::Ctrl, "Ctrl+Z"},
    KeyStroke{Key::Z, mods::Ctrl | mods::Shift, "Ctrl+Shift+Z"},
    KeyStroke{Key::V, mods::Alt, "Alt+V"},
};

// What a keyboard can type, as the window system reports it: Windows-1252 letters and
// signs, and characters that Windows-1252 lacks (they become "?" in a text box).
constexpr auto kTyped = std::to_array<std::string_view>({
    "a", "c",  "v",  "x", "z", "q",      "Q",      "0",      "9",      ".",      ",", "!",
    "&", " ",  " ",  "ò", "è", "à",      "é",      "€",      "£",      "ÿ",      "Ω", "ł",
    "Ж", "中", "文", "😀", "🂡", "\u0301", "\u00a0", "\u00ad", "\u200b", "\u0085",
});

// What another program may put on the clipboard: any line ending, characters outside
// Windows-1252, and bytes that are not UTF-8 at all.
constexpr auto kClipboardPieces = std::to_array<std::string_view>({
    "",
    "x",
    "uno\ndue",
    "uno\r\ndue\r\n",
    "\r\r\n\n\r",
    "ò è € ÿ",
    "中文 😀 Ж",
    "\xff\xfe rotto \xc3",
    std::string_view("nul\0dentro", 10),
    "\ttab\t",
    "parolalunghissimasenzaspaziparolalunghissimasenzaspaziparolalunghissimasenzaspazi",
    "\x01\x02\x1b[0m",
    "\xed\xa0\x80 metà di una coppia",
});

// Gives, for example, "click on the main window at 12,30".
std::string describe(std::string_view what, Point p) {
    return std::string(what) + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
}

}  // namespace

// Picks by running down the weights. They add up to 985; a roll of 400 passes clickMain (400 - 230
// = 170), clickControl (170 - 110 = 60) and doubleClickControl (60 - 25 = 35), then stops at drag,
// as 35 is below 50.
std::string RandomInput::queueNext(const SoakScene& scene) {
    using Action = std::string (RandomInput::*)(const SoakScene&);
    struct Weighted {
        int weight;
        Action action;
    };
    static constexpr std::array kActions{
        Weighted{230, &RandomInput::clickMain},         Weighted{110, &RandomInput::clickControl},
        Weighted{25, &RandomInput::doubleClickControl}, Weighted{50, &RandomInput::drag},
        Weighted{90, &RandomInput::clickBox},           Weighted{260, &RandomInput::pressKey},
        Weighted{120, &RandomInput::typeText},          Weighted{40, &RandomInput::changeClipboard},
        Weighted{10, &RandomInput::resizeMain},         Weighted{40, &RandomInput::inputPastTheModalBox},
        Weighted{10, &RandomInput::closeBox},
    };
    // The total is summed from the table, so a weight can be changed or an action added without
    // touching anything else.
    int total = 0;
    for (const Weighted& w : kActions) total += w.weight;
    int roll = random_.below(total);
    for (const Weighted& w : kActions) {
        if (roll < w.weight) return (this->*w.action)(scene);
        roll -= w.weight;
    }
    // A roll below the total returns inside the loop; this line gives the function a result on
    // every path.
    return clickMain(scene);
}

// The right and bottom edges lie just outside the area, hence the - 1. The area must be at least
// one pixel each way, or the lower bound would exceed the upper; callers see to that with std::max
// or by leaving out empty controls.
Point RandomInput::pointIn(Rect area) {
    return {random_.between(area.left, area.right() - 1), random_.between(area.top, area.bottom() - 1)};
}

// Returns a point in client coordinates of the form's window and puts the control's name, or its
// caption when it has no name, into which. With no visible control of some size it returns nothing
// and leaves which as it was.
std::optional<Point> RandomInput::pointOnAControl(const tk::TForm& form, std::string& which) {
    std::vector<const tk::TControl*> visible;
    for (const tk::TControl* c : form.Controls())
        if (c->Visible() && c->Width() > 0 && c->Height() > 0) visible.push_back(c);
    if (visible.empty()) return std::nullopt;
    const tk::TControl* control = random_.pick(visible);
    which = control->Name().empty() ? std::string(control->Caption()) : control->Name();
    const Point offset = form.scrollBars().offset();
    const Point p = pointIn(control->BoundsRect());
    // Bounds are in the form's scrolled content, the click in its window: with the content
    // scrolled by 120, a point at x 300 is clicked at 180. The result may lie outside the client
    // area when the control is scrolled out of view.
    return Point{p.x - offset.x, p.y - offset.y};
}

std::string RandomInput::clickMain(const SoakScene& scene) {
    const tk::gfx::Size client = scene.mainWindow.clientSize();
    // A client area of zero width or height still counts as one pixel, which keeps the range for
    // pointIn valid.
    const Point p = pointIn({0, 0, std::max(1, client.width), std::max(1, client.height)});
    // Left fills three of the five places, so an even pick presses it three times in five.
    static constexpr std::array kButtons{MouseButton::Left, MouseButton::Left, MouseButton::Left,
                                         MouseButton::Right, MouseButton::Middle};
    const MouseButton button = random_.pick(kButtons);
    const unsigned modifiers = random_.chance(10) ? mods::Shift : mods::NoModifier;
    scene.platform.click(&scene.mainWindow, p, button, modifiers);
    return describe(
        button == MouseButton::Left ? "click on the main window" : "other button on the main window", p);
}

std::string RandomInput::clickControl(const SoakScene& scene) {
    std::string which;
    const auto p = pointOnAControl(scene.mainForm, which);
    // The draw for a control failed, so the click goes anywhere in the window and the description
    // is clickMain's.
    if (!p) return clickMain(scene);
    scene.platform.click(&scene.mainWindow, *p);
    return describe("click on " + which, *p);
}

std::string RandomInput::doubleClickControl(const SoakScene& scene) {
    std::string which;
    const auto p = pointOnAControl(scene.mainForm, which);
    if (!p) return clickMain(scene);
    scene.platform.doubleClick(&scene.mainWindow, *p);
    return describe("double click on " + which, *p);
}

std::string RandomInput::drag(const SoakScene& scene) {
    // After a press the window keeps the pointer: moves and the release may lie outside it.
    const tk::gfx::Size client = scene.mainWindow.clientSize();
    // Reaches 80 pixels past each edge: for a client 300 wide, x runs from -80 to 379, since the
    // width is 300 + 160.
    const Rect beyond{-80, -80, client.width + 160, client.height + 160};
    std::string which;
    // Without a control to start from, the drag begins at the window's corner and the description
    // names none.
    const Point from = pointOnAControl(scene.mainForm, which).value_or(Point{0, 0});
    scene.platform.mouseDown(&scene.mainWindow, from);
    // Keeps the last position, so that the release happens where the final move ended.
    Point to = from;
    for (int moves = random_.between(1, 6); moves > 0; --moves) {
        to = pointIn(beyond);
        scene.platform.mouseMove(&scene.mainWindow, to, mods::NoModifier);
    }
    scene.platform.mouseUp(&scene.mainWindow, to);
    return describe("drag from " + which, from) + " to " + std::to_string(to.x) + "," + std::to_string(to.y);
}

std::string RandomInput::clickBox(const SoakScene& scene) {
    // Both the window and its form are needed: one takes the click, the other supplies the
    // controls.
    if (!scene.boxWindow || !scene.boxForm) return clickMain(scene);
    std::string which;
    std::optional<Point> p;
    if (random_.chance(50)) p = pointOnAControl(*scene.boxForm, which);
    // Taken when the draw was against a control and also when the box has none to offer, so p is
    // set from here on.
    if (!p) {
        const tk::gfx::Size client = scene.boxWindow->clientSize();
        p = pointIn({0, 0, std::max(1, client.width), std::max(1, client.height)});
        which = "the message";
    }
    scene.platform.click(scene.boxWindow, *p);
    return describe("click on " + which, *p);
}

std::string RandomInput::pressKey(const SoakScene& scene) {
    const KeyStroke& stroke = random_.pick(kKeys);
    // Now and then a key goes down and its release is lost (the focus moved away meanwhile).
    if (random_.chance(3)) {
        // No release follows, so whatever tracks held keys has to cope with a second press of the
        // same key.
        scene.platform.keyDown(stroke.key, stroke.modifiers);
        return std::string(stroke.name) + " down only";
    }
    scene.platform.pressKey(stroke.key, stroke.modifiers);
    return std::string(stroke.name);
}

std::string RandomInput::typeText(const SoakScene& scene) {
    std::string typed;
    for (int n = random_.between(1, 12); n > 0; --n) {
        const std::string_view piece = random_.pick(kTyped);
        typed += piece;
        // Characters without a case below are sent as Key::None with their text alone, as the "è"
        // of an accented layout would be.
        Key key = Key::None;
        if (piece == " ") key = Key::Space;
        if (piece == "a") key = Key::A;
        if (piece == "c") key = Key::C;
        if (piece == "v") key = Key::V;
        if (piece == "x") key = Key::X;
        if (piece == "z") key = Key::Z;
        // Each piece is a press of its own and carries its full UTF-8 text, so a character of
        // several bytes is never split.
        scene.platform.pressKey(key, piece == "Q" ? mods::Shift : mods::NoModifier, std::string(piece));
    }
    return "type \"" + typed + "\"";
}

std::string RandomInput::changeClipboard(const SoakScene& scene) {
    std::string text;
    // Drawing no pieces leaves an empty text, which is set on the clipboard all the same. Pieces
    // are appended by length, so the one with a NUL inside keeps what follows it.
    for (int n = random_.between(0, 4); n > 0; --n) text += random_.pick(kClipboardPieces);
    // Sometimes a long text is added, up to 400 words or line ends; at 7 bytes a word that is at
    // most 2800 bytes more.
    if (random_.chance(5))
        for (int n = random_.between(100, 400); n > 0; --n) text += random_.chance(10) ? "\n" : "parola ";
    // The text is copied into the closure, which then does not depend on this function's local
    // variable however late it runs.
    scene.platform.call([&platform = scene.platform, text] { platform.setClipboardText(text); });
    return "clipboard of " + std::to_string(text.size()) + " bytes";
}

std::string RandomInput::resizeMain(const SoakScene& scene) {
    // Sizes go down to a single pixel, far too small for the controls, and so also try out layout
    // and scrolling at the extremes.
    const tk::gfx::Size client{random_.between(1, 900), random_.between(1, 700)};
    scene.platform.call([&window = scene.mainWindow, client] { window.resizeClient(client); });
    return "resize to " + std::to_string(client.width) + "x" + std::to_string(client.height);
}

// Reports the events to the main window itself instead of going through the platform's click and
// pressKey. It does not ask whether a box is open; without one, these are an ordinary click and
// key press.
std::string RandomInput::inputPastTheModalBox(const SoakScene& scene) {
    // A window system that delivers input to a window it was told to disable: the core
    // itself must ignore it while the message is open.
    std::string which;
    const Point p = pointOnAControl(scene.mainForm, which).value_or(Point{0, 0});
    const KeyStroke& stroke = random_.pick(kKeys);
    // One event per turn of the loop, as a window system delivers them: after the program
    // has taken its quit request, nothing more reaches it.
    const std::array<tk::platform::EventData, 4> events{
        tk::platform::MousePressed{{p}},
        tk::platform::MouseReleased{{p}},
        tk::platform::KeyPressed{{stroke.key, stroke.modifiers, {}}},
        tk::platform::KeyReleased{{stroke.key, stroke.modifiers, {}}},
    };
    // The event is captured by value because the loop variable refers into a local array that is
    // gone once the function returns.
    for (const tk::platform::EventData& event : events)
        scene.platform.call([&window = scene.mainWindow, event] { window.report(event); });
    return describe("straight to the main window: click on " + which + " and " + std::string(stroke.name), p);
}

std::string RandomInput::closeBox(const SoakScene& scene) {
    // With no box to close, a key press takes its place, so the turn is not lost.
    if (!scene.boxWindow) return pressKey(scene);
    scene.platform.requestClose(scene.boxWindow);
    return "close button of the message";
}

}  // namespace corvalina::soak
