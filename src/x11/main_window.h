#pragma once

// The main window on X, kept once by keepMainWindow: every file of this room
// that acts on it reads it here.

#include <X11/Xlib.h>

struct MainWindow {
    // The toolkit's connection; null before the main window is kept, or
    // where the toolkit made no window on X.
    Display *display = nullptr;
    Window window = 0;
    // The toolkit's number for it.
    int number = 0;
};

const MainWindow &mainWindow();
