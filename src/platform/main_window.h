#pragma once

// The main window, as the window system's rooms know it: kept once, as soon
// as the toolkit has made it and while it is the current window, before any
// of those rooms is asked to act on it.
void keepMainWindow();
