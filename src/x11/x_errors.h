#pragma once

// Ends the program on an X error or a lost connection, within the handler:
// finished lines written, the error on standard error as Xlib words it, and
// `status`, with no exit-time clean-up, which could re-enter the GL library
// and hang. While dead windows are tolerated, at start-up, a BadWindow is
// let go: a window manager that died leaves its check window named on the
// root, and the toolkit reads it.
void endOnXErrors(int status);

void tolerateDeadWindows(bool tolerate);
