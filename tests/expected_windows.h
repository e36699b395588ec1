#pragma once

#include <array>
#include <cstdint>

// Each window as a user meets it, written out apart from the program: what
// its lines say, how it is painted and how Escape in it ends the program.
struct ExpectedWindow {
    // For test names.
    const char *name;
    // The start of its input lines.
    const char *label;
    // The start of its size line.
    const char *sizeLabel;
    const char *repaintLine;
    // As 0xRRGGBB; the main window draws no teapot, so its ink is its background.
    std::uint32_t background;
    std::uint32_t ink;
    int escapeStatus;
};

// The main window, subwindow 1, subwindow 2.
// clang-format off
inline constexpr std::array<ExpectedWindow, 3> expectedWindows = {{
    {"Main", "Main Window: ", "Main Window: ", "Drawing Main Window contents...\n", 0x000000, 0x000000, 1},
    {"SubWindow1", "SubWindow 1: ", "Subwindow 1: ", "Drawing SubWindow 1 contents.\n", 0x0000FF, 0xFFFF00, 1},
    {"SubWindow2", "SubWindow 2: ", "Subwindow 2: ", "Drawing SubWindow 2 contents.\n", 0xFFFF00, 0x0000FF, 2},
}};
// clang-format on
