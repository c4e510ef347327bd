/* What the start-up bench itself costs: a client that maps a window the server fills, and
 * exits as soon as it is told to draw. Its time, exec to the server's fill as the bench sees
 * it, is the part of every figure that no client can take away. */

#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "expose and exit: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes;
    memset(&attributes, 0, sizeof attributes);
    attributes.background_pixel = 0xC0C0C0;
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), 240, 196, 544, 375, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XMapWindow(display, window);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != Expose);
    XCloseDisplay(display);
    return 0;
}
