// The one window layout record, and the rule for handing its figures to the
// toolkit.

#include "layout/window_layout.h"

WindowLayout layout;

int toInt(float value) { return static_cast<int>(value); }
