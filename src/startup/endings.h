#pragma once

// How the program ends when it cannot go on, each with a status of its own,
// apart from Escape's 1 and 2 and the window manager's close, 0.

// The toolkit or the window system failed: its display could not be opened or
// was lost, a request to it failed, or another program destroyed the main
// window.
inline constexpr int failedStatus = 3;
// The report could not be written to standard output.
inline constexpr int unwrittenStatus = 4;

// Has the report written out as it happens, and an ending whose report could
// not be written end with its own status and say why.
void reportAsEventsHappen();

// Has the toolkit's fatal errors and the window system's end the program with
// failedStatus, its finished lines written and the error on standard error,
// the toolkit's after the program's name as the toolkit prints it; with
// unwrittenStatus instead where the report could not be written, which is
// said after the error.
void endOnFailures(const char *program);

// Has the current window, the main one, end the program as those failures do
// once another program destroys it, which the toolkit would wait through for
// ever.
void endWhenMainWindowIsDestroyed();
