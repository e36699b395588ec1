#pragma once

// The toolkit's window behind the current GL context, and its connection:
// the main window while start-up sets it up.

#include <X11/Xlib.h>

// The toolkit's connection, null where no window is current.
Display *displayOfCurrentContext();

Window windowOfCurrentContext();
