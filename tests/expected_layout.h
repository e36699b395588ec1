#pragma once

#include "rect.h"

// The start-up layout: the main window centred on the suite's 1366 x 768
// screen, the subwindows in it.
inline constexpr Rect startUpMainWindow = {530, 186, 306, 395};
inline constexpr Rect startUpSubWindow1 = {25, 25, 256, 256};
inline constexpr Rect startUpSubWindow2 = {25, 306, 256, 64};

// The smallest main window the program accepts.
inline constexpr Rect minimumMainWindow = {0, 0, 100, 150};

// Where the subwindows belong in a main window of `width` x `height`,
// reckoned apart from the program in whole numbers: 25-pixel margins, both
// subwindows as wide as the space between them, its height shared out
// 256 : 64, truncated.
inline Rect expectedSubWindow1(int width, int height) {
    return {25, 25, width - 50, (height - 75) * 4 / 5};
}

inline Rect expectedSubWindow2(int width, int height) {
    return {25, 50 + expectedSubWindow1(width, height).height, width - 50, (height - 75) / 5};
}
