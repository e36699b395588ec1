#pragma once

#include <X11/Xlib.h>

// The program's own connection to the display the toolkit opens (DISPLAY's
// when the name is null), for what the toolkit is not asked: a dead manager's
// leftovers and the monitors. It is opened before the toolkit's and closed only
// after, because a bare server resets once its last client leaves and turns
// away whoever connects meanwhile: the toolkit would then fail to start.
// Null where the display cannot be reached.
Display *openOwnConnection(const char *displayName);

// Takes null, for a display that could not be reached.
void closeOwnConnection(Display *display);
