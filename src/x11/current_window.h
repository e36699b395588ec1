#pragma once

// The toolkit's window behind the current GL context, and its connection.

#include <X11/Xlib.h>

// The toolkit's connection, null where no window is current.
Display *displayOfCurrentContext();

Window windowOfCurrentContext();
