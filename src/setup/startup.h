#pragma once

// Places the main window in the middle of the screen; needs the toolkit
// initialised, since only then does it answer screen-size queries.
void centerMainWindow();

// Creates the three windows, wires their handlers and runs the event loop.
void startUp(int *argc, char **argv);
