#pragma once

// The monitors of the screen the program opens on, and which holds the
// pointer, looked up through the hold on the window system that start-up
// takes (connection.h).

#include <optional>

struct ScreenArea {
    int x;
    int y;
    int width;
    int height;
};

struct Monitors {
    // The monitor that holds the pointer, or else the one nearest to it.
    std::optional<ScreenArea> nearPointer;
    // The window system places new windows itself, and the program asks for
    // no position: where the pointer it reports is not the user's.
    bool placesWindowsItself = false;
    // How far the window system puts a window's outer frame left of and
    // above its drawing area when asked to place it: where it places the
    // frame at the position asked for, the drawing area is that far right and
    // down of it.
    int frameLeft = 0;
    int frameTop = 0;
};

// Nothing where the window system cannot be reached.
Monitors lookUpMonitors();
