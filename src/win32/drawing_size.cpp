// A window's size as Windows' GL draws it.

#include "platform/drawing_size.h"

// Nothing to take afresh: the repaint after a resize is drawn at the new size
// there (under Wine, each subwindow's own pixels after resizes through the X
// server, tried by hand).
void refreshDrawingSize() {}
