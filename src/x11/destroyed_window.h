#pragma once

// Whether the program is ending through exit, or the window manager has asked
// the toolkit to close the window: either way the toolkit is destroying its
// windows itself.
bool toolkitIsEnding();
