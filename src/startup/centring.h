#pragma once

// Places the main window in the middle of the monitor that holds the pointer
// on the display named (DISPLAY's when null), as window managers place new
// windows, or of the whole screen where there are no monitors to go by; needs
// the toolkit initialised, since only then does it answer screen-size queries.
// On Xwayland with several outputs the compositor places it instead.
void centerMainWindow(const char *displayName);
