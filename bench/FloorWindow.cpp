// The benchmark's text-stack floor: the least an Xlib program can do to show what Corvalina
// shows at start-up in kind, a 544×375 window with one string, with the program's text stack:
// it brings up fontconfig and FreeType, draws the string into an image of its own and puts it
// on screen on Expose. Ends on WM_DELETE_WINDOW. (The bare floor is BareFloorWindow.c.)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int width = 544, height = 375;
constexpr std::uint32_t face = 0xC0C0C0;
constexpr int textLeft = 221, textBaseline = 175 + 11;
constexpr std::string_view text = "Corvalina";

// Finds a sans face the way the program does and draws `string` with it at pixel size 13.
void drawText(std::vector<std::uint32_t>& pixels, std::string_view string) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("MS Sans Serif"));
    // Both substitutions must come before the match: they add the configured alternatives and
    // defaults, so another face can stand in for a missing family.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // Will point into `match`, which therefore has to outlive the opening of the face.
    FcChar8* file = nullptr;
    FT_Library library = nullptr;
    FT_Face ftFace = nullptr;
    // Each step runs only if the one before succeeded; otherwise the pixels stay plain background
    // and the window still opens.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FT_Init_FreeType(&library) == 0 &&
        FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &ftFace) == 0) {
        FT_Set_Pixel_Sizes(ftFace, 0, 13);
        int penX = textLeft;
        const int baseline = textBaseline;
        for (const char c : string) {
            if (FT_Load_Char(ftFace, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) !=
                0)
                continue;
            const FT_Bitmap& bitmap = ftFace->glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row)
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    // The pitch is a signed count of bytes per row, padding included, so the row
                    // is made signed before multiplying.
                    const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                    // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit:
                    // column 10 is byte 1 shifted right by 5.
                    const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                        ? (line[column / 8] >> (7 - column % 8)) & 1
                                        : line[column] > 127;
                    const int x = penX + ftFace->glyph->bitmap_left + static_cast<int>(column);
                    // bitmap_top counts upwards from the baseline while y grows downwards: with a
                    // top of 9 the first row lands at 186 - 9 = 177.
                    const int y = baseline - ftFace->glyph->bitmap_top + static_cast<int>(row);
                    if (on && x >= 0 && x < width && y >= 0 && y < height)
                        pixels[static_cast<std::size_t>(y) * width + x] = 0;
                }
            // Advances are in 64ths of a pixel: 448 >> 6 moves the pen by 7.
            penX += static_cast<int>(ftFace->glyph->advance.x >> 6);
        }
        FT_Done_Face(ftFace);
        FT_Done_FreeType(library);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "floor: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const ::Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    // With no background the server fills nothing on exposure; the first thing drawn is the
    // finished image.
    attributes.background_pixmap = None;
    const unsigned long background = CWBackPixmap;
    const ::Window window =
        XCreateWindow(display, root, (DisplayWidth(display, screen) - width) / 2,
                      (DisplayHeight(display, screen) - height) / 2, width, height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, background | CWEventMask, &attributes);
    // Xlib reads format-32 property data as C longs, even where a long has 64 bits. The start-up
    // bench matches the window by this number once it is mapped.
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, face);
    drawText(pixels, text);
    // The image borrows the vector's storage, which must not move or be freed while in use. Zero
    // bytes per line lets Xlib work out the stride: 544 x 4 = 2176 at 32 bits per pixel.
    XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                                 static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels.data()), width, height, 32, 0);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Each event's own rectangle is copied from the same place in the image, so no event of a
        // series may be skipped.
        if (event.type == Expose)
            XPutImage(display, window, gc, image, event.xexpose.x, event.xexpose.y, event.xexpose.x,
                      event.xexpose.y, static_cast<unsigned>(event.xexpose.width),
                      static_cast<unsigned>(event.xexpose.height));
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) break;
    }
    // XDestroyImage would free the data, but the vector owns it.
    image->data = nullptr;
    XDestroyImage(image);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
