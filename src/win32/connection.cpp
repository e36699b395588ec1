// Windows answers the program's questions of it at any time, before the
// toolkit starts as after, so there is no hold to take.

#include "platform/connection.h"

void holdWindowSystem(int, char **) {}
void releaseWindowSystem() {}
