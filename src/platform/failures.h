#pragma once

// The window system's own failures, each ending the program.

// Ends the program on a window system error or a lost connection, within
// the handler: the error on standard error, then the status that `status`
// gives, with no exit-time clean-up, which could re-enter the GL library and
// hang. Finished lines are out already; a label left open stays unwritten,
// as when a signal ends the program.
void endOnWindowSystemFailures(int (*status)());

// Calls `end`, which ends the program, once another program destroys the
// current window, the main one, which the toolkit takes no notice of: it
// would wait for ever with no window. A subwindow another program destroys
// leaves the program going.
void endWhenDestroyed(void (*end)());
