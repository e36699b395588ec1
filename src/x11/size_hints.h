#pragma once

// Tells the window manager the smallest size, in pixels, that the current
// window, the main one, accepts.
void announceMinimumSize(int width, int height);
