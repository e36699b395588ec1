#pragma once

// Has the GL library take the current window's size afresh, so that its next
// repaint is drawn at the size the toolkit has just reported for it: the
// library may have read the size before the window took it.
void refreshDrawingSize();
