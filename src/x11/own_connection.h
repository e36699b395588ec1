#pragma once

// The program's own connection to the display the toolkit opens, for what
// the toolkit is not asked: a dead manager's leftovers and the monitors. It
// is opened before the toolkit's and closed only after, because a bare
// server resets once its last client leaves and turns away whoever connects
// meanwhile: the toolkit would then fail to start.

#include <X11/Xlib.h>

// Null while none is held, or where the display cannot be reached.
Display *ownConnection();
