#include "x11/pointer_position.h"

#include <GL/glut.h>
#include <GL/glx.h>

bool pointerIn(Display *display, Window window, int &x, int &y) {
    Window root;
    Window child;
    int rootX;
    int rootY;
    unsigned int buttons;
    return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons);
}

bool pointerIsInCurrentWindow() {
    Display *display = glXGetCurrentDisplay();
    int x;
    int y;
    // On another screen is outside too.
    return display != nullptr && pointerIn(display, glXGetCurrentDrawable(), x, y) && x >= 0 &&
           y >= 0 && x < glutGet(GLUT_WINDOW_WIDTH) && y < glutGet(GLUT_WINDOW_HEIGHT);
}
