#pragma once

// The toolkit's window behind the current GL context.

#include <windows.h>

// The window the toolkit made current, the main one at start-up.
HWND currentWindow();
