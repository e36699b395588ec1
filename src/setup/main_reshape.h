/*
 * Declares the handler that refits both subwindows to the main window.
 */
#pragma once

void mainReshape(int width, int height);
