#pragma once

#include <X11/Xlib.h>

#include <optional>

// A part of the X screen, in the root window's pixels.
struct ScreenArea {
    int x;
    int y;
    int width;
    int height;
};

struct Monitors {
    // The monitor that holds the pointer, as RandR reports it, or else the
    // Xinerama head that does, or else the monitor nearest to it.
    std::optional<ScreenArea> nearPointer;
    // Xwayland's outputs, more than one. Its pointer is not the user's: it
    // stays where it last was over an X window, so it says nothing of the
    // output the user is on.
    bool severalXwaylandOutputs = false;
};

// The monitors of the display, on the program's own connection; nothing
// where there is none (null), or neither a RandR monitor (RandR 1.5 and
// later) nor a Xinerama head to go by.
Monitors lookUpMonitors(Display *display);
