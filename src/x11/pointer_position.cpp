// Where the X server has the pointer.

#include "x11/pointer_position.h"

bool pointerIn(Display *display, Window window, int &x, int &y) {
    Window root;
    Window child;
    int rootX;
    int rootY;
    unsigned int buttons;
    return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons);
}
