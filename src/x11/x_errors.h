#pragma once

// Ends the program on an X error or a lost connection, within the handler:
// the error on standard error in four of the lines Xlib prints, then the status
// that `status` gives, with no exit-time clean-up, which could re-enter the
// GL library and hang. Finished lines are out already; a label left open
// stays unwritten, as when a signal ends the program.
void endOnXErrors(int (*status)());
