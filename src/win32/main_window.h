#pragma once

// The toolkit's window behind the current GL context, and the program's own
// hook into its messages.

#include <windows.h>

// The window the toolkit made current, the main one at start-up.
HWND currentWindow();

// Has `hook` see each message of `window` before the toolkit does: true
// where it has dealt with it, and the toolkit is not to see it.
void hookMessages(HWND window, bool (*hook)(HWND, UINT, WPARAM, LPARAM, LRESULT &));
