// The toolkit's window behind the current GL context, and its connection.

#include "x11/current_window.h"

#include <GL/glx.h>

Display *displayOfCurrentContext() { return glXGetCurrentDisplay(); }

Window windowOfCurrentContext() { return glXGetCurrentDrawable(); }
