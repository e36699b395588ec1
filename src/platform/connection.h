#pragma once

// The program's own hold on the window system, for what the toolkit is not
// asked (the monitors, and whatever must be set right before the toolkit
// starts): taken before the toolkit starts, from the command line the
// toolkit will read, and let go once the main window's place is known.

void holdWindowSystem(int argc, char **argv);
void releaseWindowSystem();
