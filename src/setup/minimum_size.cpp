#include "setup/minimum_size.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

#include "setup/main_reshape.h"

// Some window managers ignore a size asked back while the user drags the
// border, so the minimum goes into the size hints, where an interactive
// resize stops. The hints the toolkit set, position and size, are kept.
void announceMinimumSize() {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return;
    }
    const Window window = glXGetCurrentDrawable();
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) {
        hints = XSizeHints{};
    }
    hints.flags |= PMinSize;
    hints.min_width = minimumMainWindowWidth;
    hints.min_height = minimumMainWindowHeight;
    XSetWMNormalHints(display, window, &hints);
}
