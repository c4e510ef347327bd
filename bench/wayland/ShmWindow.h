/* What both Wayland floors share: a toplevel of the program's window size on xdg-shell with
 * one wl_shm buffer, and the loop that answers the compositor until it closes the window. */

#ifndef BENCH_WAYLAND_SHM_WINDOW_H
#define BENCH_WAYLAND_SHM_WINDOW_H

#include <stdint.h>

struct wl_display;
struct wl_surface;

enum { shmWindowWidth = 544, shmWindowHeight = 375 };

struct ShmWindow {
    struct wl_display* display;
    struct wl_surface* surface;
    uint32_t* pixels; /* XRGB8888, shmWindowWidth per row, of the one buffer */
    int closed;
};

/* Connects, maps the toplevel's memory and asks for the toplevel; exits with a message on
 * failure. The pixels can be drawn before the first configure arrives. */
void shmWindowOpen(struct ShmWindow* window, const char* title);
/* Waits for the first configure, then attaches the buffer, damages it whole and commits. */
void shmWindowShow(struct ShmWindow* window);
/* Answers the compositor until it closes the window or goes away. */
void shmWindowRun(struct ShmWindow* window);

#endif
