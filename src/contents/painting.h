#pragma once

// The display handlers of the main window and the two subwindows.

void mainDisplay();
void subWindow1Display();
void subWindow2Display();
