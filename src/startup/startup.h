#pragma once

// Creates the three windows, wires their handlers and runs the event loop.
void startUp(int *argc, char **argv);
