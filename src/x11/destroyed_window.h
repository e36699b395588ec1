#pragma once

// Calls `end`, which ends the program, once another program destroys the
// current window, the main one, which the toolkit takes no notice of: it
// would wait for ever with no window.
void endWhenDestroyed(void (*end)());
