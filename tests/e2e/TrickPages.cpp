/*
 * Recognises a page by counting colours inside fixed boxes: more than one where something is
 * drawn, exactly one where nothing may be. No reference pictures are compared, so differing fonts
 * do not matter.
 */
#include "tests/e2e/TrickPages.h"

#include <algorithm>

namespace e2e {

using namespace controls;

const Page& titlePage() {
    static const Page page{"title", {label1, label2, label3, button2, button3}, {button1, memo1FirstLine}};
    return page;
}
const Page& page1() {
    static const Page page{"page1", {memo1, button1, button3, label3}, {button2}};
    return page;
}
const Page& page2() {
    static const Page page{"page2", {memo2, button1, button3, label3}, {button2, memo1FirstLine}};
    return page;
}
const Page& page3() {
    static const Page page{"page3", {memo3, button1, button3, label3}, {button2, memo2FirstLine}};
    return page;
}
const Page& pageAfter(int advances) {
    static const Page* pages[] = {&titlePage(), &page1(), &page2(), &page3()};
    // Clamped, so 5 gives page3 and -1 the title page instead of reading past the array.
    return *pages[std::clamp(advances, 0, 3)];
}

bool shows(const Screenshot& clientArea, const Page& page) {
    return std::all_of(page.drawn.begin(), page.drawn.end(),
                       [&](const Box& b) { return clientArea.coloursIn(b) > 1; }) &&
           std::all_of(page.plain.begin(), page.plain.end(),
                       [&](const Box& b) { return clientArea.coloursIn(b) == 1; });
}

}  // namespace e2e
