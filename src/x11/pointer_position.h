#pragma once

// Asks the window system whether the pointer is inside the current window's
// outer border, subwindows included.
bool pointerIsInCurrentWindow();
