#include "layout/window_layout.h"

WindowLayout layout;

int toInt(float value) { return static_cast<int>(value); }
