#pragma once

// Real windows for the Windows room's cases: a main window, made current
// with a GL context as the toolkit makes its own, and subwindows of it, each
// on the procedure the toolkit would have given it, Windows' own.

#include <windows.h>

// A main window of `style` whose drawing area is `area` on the screen,
// shown, with a GL context current on it.
HWND makeCurrentWindow(DWORD style, RECT area);

// A subwindow of `parent` at `area` in its drawing area, shown.
HWND makeSubwindow(HWND parent, RECT area);
