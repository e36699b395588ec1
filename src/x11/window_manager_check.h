#pragma once

#include <X11/Xlib.h>

// Workaround [X window managers, freeglut 3.2 to 3.8]: a window manager that died
// leaves its check window named in the root's _NET_SUPPORTING_WM_CHECK, which
// exists so that clients can tell a dead manager from a live one. The toolkit
// reads that window at start-up and ends on the error; so a stale name is
// deleted first, on the program's own connection (none where null), and the
// program starts as on a bare server.
void forgetDeadWindowManager(Display *display);
