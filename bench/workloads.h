#pragma once

// What the benchmark asks of a program, as a user would do it.

#include "session.h"

// Types `count` keys in subwindow 1, each seen repainted before the next.
void typeKeys(Session &session, int count);

// Presses button 1 in subwindow 1 for the drags that follow, until the
// program is idle again, and lets it go.
void holdButton(Session &session);
void releaseButton(Session &session);

// With the button held, drags in subwindow 1 through `count` positions, a
// hundred at a time, until the program is idle again.
void drag(Session &session, int count);

// The same, the positions sent in bursts of a thousand as fast as the X
// server takes them, the report read after each burst.
void flood(Session &session, int count);

// Moves the pointer into the main window's frame and out again, `count`
// crossings in all, in bursts of `burst` sent as fast as the X server takes
// them, the program idle again after each; a burst of one is paced, each
// crossing waited for at the X server.
void cross(Session &session, int count, int burst);

// Resizes the main window `count` times, out and back by turns, each time
// until the program is idle again.
void resize(Session &session, int count);
