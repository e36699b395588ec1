#pragma once

// The program's own hold on the window system, for what the toolkit is not
// asked (the monitors, and on X a dead window manager's leftovers): taken
// before the toolkit starts, from the command line the toolkit will read,
// and let go once the main window's place is known.

void holdWindowSystem(int argc, char **argv);
void releaseWindowSystem();
