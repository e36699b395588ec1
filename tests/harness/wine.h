#pragma once

// Wine, for running the Windows program on the suite's X server: a prefix
// of the test process's own, made by hard links from the suite's template
// prefix, which the first process to need it makes with wineboot while any
// others wait; it goes with the process. One prefix is one Windows desktop,
// and a window activated on one would take the keyboard from a program on
// another; so each process has its own.

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <string>

#include "rect.h"

namespace wine {

// The variables that run a Windows program quietly in the prefix, which is
// made on first use.
std::map<std::string, std::string> environment();

// Ends everything running in the prefix, which stays for the next test and
// goes when the test process ends.
void endPrograms();

// The main window's X window, titled "Quillmere", and the X windows that
// hold the subwindows' GL pixels, which Wine keeps off the screen under a
// window of its own.
struct Windows {
    Window main;
    Window subWindow1;
    Window subWindow2;
};

// How long a program takes to start under Wine at the most: in a prefix
// fresh from the template Wine first makes the prefix's own files, which with
// many starting at once on a busy machine takes longer than the suite's
// patience.
std::chrono::milliseconds startPatience();

// Waits for the three to be shown; the subwindows are told by their sizes
// at start-up.
Windows findWindows(const Rect &subWindow1, const Rect &subWindow2);

} // namespace wine
