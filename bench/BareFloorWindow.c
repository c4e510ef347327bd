/* The bare floor: the least an X client can do to show what Corvalina shows at start-up in
 * kind, a 544x375 window with one string. C and Xlib alone, so that no runtime but libc's is
 * loaded; the server fills the background and draws the string in its core font. Ends on
 * WM_DELETE_WINDOW. */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { width = 544, height = 375, textLeft = 221, textBaseline = 175 + 11 };
static const unsigned long face = 0xC0C0C0; /* TrueColor assumed, as Xvfb's */
static const char text[] = "Corvalina";

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "bare floor: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes;
    memset(&attributes, 0, sizeof attributes);
    attributes.background_pixel = face;
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), (DisplayWidth(display, screen) - width) / 2,
                      (DisplayHeight(display, screen) - height) / 2, width, height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    /* The bench finds the window by it. */
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, (const unsigned char*)&pid, 1);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    const GC gc = XCreateGC(display, window, 0, NULL); /* black on the server's default font */
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            XDrawString(display, window, gc, textLeft, textBaseline, text, (int)strlen(text));
        if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == deleteWindow) break;
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
