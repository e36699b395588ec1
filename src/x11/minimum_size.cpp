// The smallest main window on X, told to the window manager.

#include "platform/minimum_size.h"

#include <X11/Xutil.h>

#include "x11/main_window.h"

// Workaround [X window managers]: some ignore a size asked back while the
// user drags the border, so the minimum goes into the size hints, where an
// interactive resize stops. The hints the toolkit set, position and size,
// are kept.
void announceMinimumSize(int width, int height) {
    Display *display = mainWindow().display;
    if (display == nullptr) {
        return;
    }
    const Window window = mainWindow().window;
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) {
        hints = XSizeHints{};
    }
    hints.flags |= PMinSize;
    hints.min_width = width;
    hints.min_height = height;
    XSetWMNormalHints(display, window, &hints);
}
