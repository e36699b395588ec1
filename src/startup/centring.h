#pragma once

// Where the main window opens, written into the layout record's position
// for start-up to ask for: the middle of the monitor that holds the pointer,
// or the one nearest it, as window managers place new windows, or of the
// whole screen where there are no monitors to go by; the monitor's top-left
// where it does not fit. Needs the toolkit initialised, since only then does
// it answer screen-size queries. Where the window system places windows
// itself (Xwayland with several outputs) it asks no position (-1).
void centerMainWindow();
