#pragma once

// Tells the window manager the smallest size the resize policy accepts for
// the current window, the main one.
void announceMinimumSize();
