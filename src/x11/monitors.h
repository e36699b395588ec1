#pragma once

#include <optional>

// A part of the X screen, in the root window's pixels.
struct ScreenArea {
    int x;
    int y;
    int width;
    int height;
};

// The monitor that holds the pointer on the display named (DISPLAY's when
// the name is null), as RandR reports it; nothing where the display, RandR or
// such a monitor is missing.
std::optional<ScreenArea> monitorUnderPointer(const char *displayName);
