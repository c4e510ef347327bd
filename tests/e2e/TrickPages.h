#pragma once

// Where the controls of Corvalina's window sit and what each page of the trick shows, so that
// a test can click by control name and recognise a page in a picture of the client area.

#include <vector>

#include "tests/e2e/harness/Screenshot.h"

namespace e2e {

// Control boxes in client coordinates at 96 dots per inch.
namespace controls {
constexpr Box label1{221, 175, 93, 13};
constexpr Box label2{183, 200, 170, 13};
constexpr Box label3{96, 8, 345, 52};
constexpr Box memo1{139, 64, 273, 73};
constexpr Box memo2{176, 160, 185, 65};
constexpr Box memo3{175, 80, 185, 49};
constexpr Box button1{456, 304, 75, 25};  // "Avanza --->"
constexpr Box button2{231, 304, 75, 25};  // "Inizia"
constexpr Box button3{456, 16, 75, 25};   // "Informazioni"
// Parts of the client area that only one control can ever cover.
constexpr Box memo1FirstLine{139, 64, 273, 14};
constexpr Box memo2FirstLine{176, 160, 185, 8};
}  // namespace controls

// A page of the trick as the screen shows it: boxes where something is drawn and boxes
// that must hold nothing but the window's colour.
struct Page {
    const char* name;
    std::vector<Box> drawn;
    std::vector<Box> plain;
};

const Page& titlePage();
const Page& page1();
const Page& page2();
const Page& page3();
// The pages in the order the trick shows them.
const Page& pageAfter(int advances);

bool shows(const Screenshot& clientArea, const Page& page);

}  // namespace e2e
