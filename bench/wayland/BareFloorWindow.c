/* The bare Wayland floor: the least a Wayland client can do to show what Corvalina shows at
 * start-up in kind, a 544x375 toplevel filled with the face colour and one string on it.
 * C, libwayland-client alone. No server draws text for a Wayland client, so the string is
 * drawn from the least that reads well: a 5x7 bitmap of its own letters, one pixel a dot,
 * as a character display's. Ends when the compositor closes the window. */

#include <stdint.h>

#include "ShmWindow.h"

enum { glyphWidth = 5, glyphHeight = 7, advance = 6, textLeft = 245, textTop = 180 };
static const uint32_t face = 0xFFC0C0C0;
static const char text[] = "Corvalina";

/* Each row's dots from the left, most significant of five bits first. */
struct Glyph {
    char letter;
    uint8_t rows[glyphHeight];
};
static const struct Glyph glyphs[] = {
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}}, {'v', {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}}, {'l', {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}}, {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
};

static const struct Glyph* glyphOf(char letter) {
    for (unsigned i = 0; i < sizeof glyphs / sizeof glyphs[0]; ++i)
        if (glyphs[i].letter == letter) return &glyphs[i];
    return 0;
}

int main(void) {
    struct ShmWindow window;
    shmWindowOpen(&window, "Corvalina floor");
    for (int i = 0; i < shmWindowWidth * shmWindowHeight; ++i) window.pixels[i] = face;
    for (int c = 0; text[c]; ++c) {
        const struct Glyph* glyph = glyphOf(text[c]);
        for (int y = 0; glyph && y < glyphHeight; ++y)
            for (int x = 0; x < glyphWidth; ++x)
                if (glyph->rows[y] & (0x10 >> x))
                    window.pixels[(textTop + y) * shmWindowWidth + textLeft + c * advance + x] = 0xFF000000;
    }
    shmWindowShow(&window);
    shmWindowRun(&window);
    return 0;
}
