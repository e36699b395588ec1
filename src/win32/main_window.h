#pragma once

// The toolkit's window behind the current GL context: the main window while
// start-up sets it up.

#include <windows.h>

HWND windowOfCurrentContext();
