#pragma once

// What the benchmark asks of a program, as a user would do it.

#include "session.h"

// Types `count` keys in subwindow 1, each seen repainted before the next.
void typeKeys(Session &session, int count);

// Drags in subwindow 1 through `count` positions, a hundred at a time.
void drag(Session &session, int count);

// Resizes the main window `count` times, out and back by turns, each time
// until the program is idle again.
void resize(Session &session, int count);
