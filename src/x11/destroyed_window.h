#pragma once

// Ends the program once another program destroys the current window, the
// main one, which the toolkit takes no notice of: it would wait for ever with
// no window. The line on standard error names `program`; the status is the
// one `status` gives.
void endWhenDestroyed(const char *program, int (*status)());
