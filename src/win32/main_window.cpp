// The toolkit's window behind the current GL context.

#include "win32/main_window.h"

HWND windowOfCurrentContext() { return WindowFromDC(wglGetCurrentDC()); }
