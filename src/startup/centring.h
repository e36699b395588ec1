#pragma once

#include <X11/Xlib.h>

// Places the main window in the middle of the monitor that holds the pointer,
// or the one nearest it, as window managers place new windows, or of the
// whole screen where there are no monitors to go by (or no connection of the
// program's own: null); at the monitor's top-left where it does not fit.
// Needs the toolkit initialised, since only then does it answer screen-size
// queries. On Xwayland with several outputs the compositor places it instead.
void centerMainWindow(Display *display);
