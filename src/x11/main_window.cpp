// The main window on X, kept once, and the reading of its connection's events
// set up as it is.

#include "platform/main_window.h"

#include "x11/main_window.h"

#include <GL/freeglut.h>

#include "x11/current_window.h"
#include "x11/event_reading.h"

namespace {

MainWindow kept;

} // namespace

const MainWindow &mainWindow() { return kept; }

void keepMainWindow() {
    kept = {displayOfCurrentContext(), windowOfCurrentContext(), glutGetWindow()};
    startReadingEvents();
}
