#pragma once

// The main window on Windows, kept once by keepMainWindow: every file of this
// room that acts on it reads it here.

#include <windows.h>

// Null before the main window is kept.
HWND mainWindow();
