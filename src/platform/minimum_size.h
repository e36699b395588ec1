#pragma once

// Tells the window system the smallest size, in pixels, of the drawing area
// of the current window, the main one: an interactive resize stops there.
void announceMinimumSize(int width, int height);
