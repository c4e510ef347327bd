/* What the Wayland start-up bench itself costs: a client that shows a buffer of the window's
 * size it never draws into (black), and does nothing more. Exec to that buffer on the screen,
 * as the bench sees it, is the part of every figure that no client can take away. It waits
 * to be ended rather than exit, since the compositor taking its window down would draw the
 * screen again inside the burst the bench times. */

#include "ShmWindow.h"

int main(void) {
    struct ShmWindow window;
    shmWindowOpen(&window, "first frame");
    shmWindowShow(&window);
    shmWindowRun(&window);
    return 0;
}
