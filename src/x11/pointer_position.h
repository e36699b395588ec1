#pragma once

#include <X11/Xlib.h>

// Where the pointer is, in the window's own pixels; false when it is on
// another screen.
bool pointerIn(Display *display, Window window, int &x, int &y);
