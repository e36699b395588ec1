// A subwindow's size as Mesa draws it, taken afresh at each new size.
//
// Workaround [X, Mesa 22]: Mesa's software renderer reads a window's size
// as it first draws after a swap, and once its context is bound to another
// window, but not when bound to none and back. The layout makes each
// subwindow current to place it, before the toolkit resizes it, which reads
// the old size, and the repaint after the resize would be drawn at that size
// and shown clipped or in a corner until the next swap.

#include "platform/drawing_size.h"

#include <GL/glx.h>

#include "x11/current_window.h"

// A moment on its parent, the main window: the toolkit's own, of the same
// visual, unlike a window manager's frame.
void refreshDrawingSize() {
    Display *display = displayOfCurrentContext();
    if (display == nullptr) {
        return;
    }
    const Window window = windowOfCurrentContext();
    Window root;
    Window parent;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return;
    }
    XFree(children);
    const GLXContext context = glXGetCurrentContext();
    glXMakeCurrent(display, parent, context);
    glXMakeCurrent(display, window, context);
}
