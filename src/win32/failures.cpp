// Windows brings the toolkit no failure of its own to end on, and no other
// program can destroy the main window: only the thread that made a window
// may destroy it.

#include "platform/failures.h"

void endOnWindowSystemFailures(int (*)()) {}
void endWhenDestroyed(void (*)()) {}
