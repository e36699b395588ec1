#pragma once

// What a window's pixels must show, as 0xRRGGBB row by row: a subwindow's
// teapot on its background, the main window's frame around its subwindows.

#include <cstdint>
#include <string>
#include <vector>

#include "expected_windows.h"
#include "rect.h"

// Where a subwindow of that size draws its teapot, in its own pixels: the
// centred square.
Rect centredSquare(const Rect &subWindow);

// Complains unless every pixel of a window `width` wide is the background or,
// inside `inkArea` only, the ink; and some ink is there.
std::string checkPainting(const std::vector<std::uint32_t> &colours, int width,
                          const ExpectedWindow &expected, const Rect &inkArea);

// Complains unless the main window's pixels outside both subwindows are its
// background.
std::string checkFrame(const std::vector<std::uint32_t> &colours, int width, const Rect &top,
                       const Rect &bottom);
