/*
 * Opens one fixed-size Wayland toplevel whose pixels are memory shared with the compositor, so a
 * client draws by writing to an array. Calls go in one order: shmWindowOpen connects, creates the
 * window and maps the pixels; the caller draws; shmWindowShow waits for the first configure and
 * attaches the buffer; shmWindowRun dispatches events until the window closes. The listeners pass
 * what they learn to these functions through the file's static variables and the window's closed
 * flag. Because the globals, the configured flag and the buffer are static, a process can have one
 * such window. Any failure during set-up ends the process with exit code 1.
 */
#define _GNU_SOURCE /* memfd_create */
#include "ShmWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* shell;
/* Set by the first configure and never cleared; shmWindowShow may not attach a buffer before it. */
static int configured;

static void fail(const char* what) {
    fprintf(stderr, "Wayland floor: %s\n", what);
    exit(1);
}

static void onGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    (void)data;
    (void)version;
    /* Interfaces arrive in whatever order the compositor announces them; one it lacks leaves its
       pointer null, which shmWindowOpen checks after the roundtrip. */
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        shell = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}

static void onGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static void onPing(void* data, struct xdg_wm_base* base, uint32_t serial) {
    (void)data;
    /* Pings are answered only while events are being dispatched, so a client that stops
       dispatching can be taken for hung. */
    xdg_wm_base_pong(base, serial);
}

static void onSurfaceConfigure(void* data, struct xdg_surface* surface, uint32_t serial) {
    (void)data;
    /* The acknowledgement must precede the commit that carries the buffer, which holds because
       shmWindowShow commits only after this has run. */
    xdg_surface_ack_configure(surface, serial);
    configured = 1;
}

/* The size is ours: the compositor's suggestion is not taken, as the program keeps its own. */
static void onToplevelConfigure(void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height,
                                struct wl_array* states) {
    (void)data;
    (void)toplevel;
    (void)width;
    (void)height;
    (void)states;
}

static void onClose(void* data, struct xdg_toplevel* toplevel) {
    (void)toplevel;
    ((struct ShmWindow*)data)->closed = 1;
}

static const struct wl_registry_listener registryListener = {.global = onGlobal,
                                                             .global_remove = onGlobalRemove};
static const struct xdg_wm_base_listener shellListener = {.ping = onPing};
static const struct xdg_surface_listener surfaceListener = {.configure = onSurfaceConfigure};
/* Version 1 of the shell is bound: the later events never come. */
static const struct xdg_toplevel_listener toplevelListener = {.configure = onToplevelConfigure,
                                                              .close = onClose};

static struct wl_buffer* buffer;

void shmWindowOpen(struct ShmWindow* window, const char* title) {
    memset(window, 0, sizeof *window);
    window->display = wl_display_connect(NULL);
    if (!window->display) fail("cannot connect to the compositor");
    struct wl_registry* registry = wl_display_get_registry(window->display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    /* The roundtrip returns once the compositor has handled the registry request, so onGlobal has
       by then seen every global announced at the start. */
    if (wl_display_roundtrip(window->display) < 0) fail("the compositor went away");
    if (!compositor || !shm || !shell) fail("the compositor lacks wl_compositor, wl_shm or xdg_wm_base");
    xdg_wm_base_add_listener(shell, &shellListener, NULL);

    window->surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* surface = xdg_wm_base_get_xdg_surface(shell, window->surface);
    xdg_surface_add_listener(surface, &surfaceListener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, window);
    xdg_toplevel_set_title(toplevel, title);
    /* A commit with no buffer attached asks for the first configure; xdg-shell makes attaching one
       earlier a protocol error. */
    wl_surface_commit(window->surface);
    wl_display_flush(window->display);

    /* Fresh pages of a memory file, zero (black) until drawn. */
    const int stride = shmWindowWidth * 4, size = stride * shmWindowHeight;
    /* For 544x375 pixels of 4 bytes, a row takes 2176 bytes and the file 816000. */
    const int fd = memfd_create("floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) < 0) fail("cannot make the buffer's memory");
    window->pixels = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (window->pixels == MAP_FAILED) fail("cannot map the buffer's memory");
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    buffer =
        wl_shm_pool_create_buffer(pool, 0, shmWindowWidth, shmWindowHeight, stride, WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so both
       can go here while pixels stays writable. */
    wl_shm_pool_destroy(pool);
    close(fd);
}

void shmWindowShow(struct ShmWindow* window) {
    while (!configured)
        if (wl_display_dispatch(window->display) < 0) fail("the compositor went away");
    wl_surface_attach(window->surface, buffer, 0, 0);
    wl_surface_damage(window->surface, 0, 0, shmWindowWidth, shmWindowHeight);
    wl_surface_commit(window->surface);
    wl_display_flush(window->display);
}

void shmWindowRun(struct ShmWindow* window) {
    /* A lost connection ends the loop as a close does, so the caller returns normally either way. */
    while (!window->closed)
        if (wl_display_dispatch(window->display) < 0) break;
    wl_display_disconnect(window->display);
}
