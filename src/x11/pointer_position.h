#pragma once

#include <X11/Xlib.h>

#include <vector>

// Where the pointer is, in the window's own pixels; false when it is on
// another screen.
bool pointerIn(Display *display, Window window, int &x, int &y);

// Where a master pointer of the main window's connection is, by its XInput2
// number, in the main window's own pixels, and whether that lies within the
// main window, subwindows included.
struct PointerPlace {
    bool inside;
    int x;
    int y;
};
PointerPlace placeOfPointer(int pointer);

// The XInput2 numbers of the connection's master pointers.
std::vector<int> masterPointers();

// The number of the master pointer whose core events the connection gets.
int clientPointer();
