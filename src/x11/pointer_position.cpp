#include "x11/pointer_position.h"

#include <GL/glut.h>
#include <GL/glx.h>

bool pointerIsInCurrentWindow() {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return false;
    }
    Window root;
    Window child;
    int rootX;
    int rootY;
    int x;
    int y;
    unsigned int buttons;
    // False when the pointer is on another screen, which is outside too.
    if (!XQueryPointer(display, glXGetCurrentDrawable(), &root, &child, &rootX, &rootY, &x, &y,
                       &buttons)) {
        return false;
    }
    return x >= 0 && y >= 0 && x < glutGet(GLUT_WINDOW_WIDTH) && y < glutGet(GLUT_WINDOW_HEIGHT);
}
