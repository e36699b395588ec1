#include "startup/centring.h"

#include <GL/glut.h>

#include "layout/window_layout.h"
#include "x11/monitors.h"

namespace {

// The whole screen where there is no monitor to go by.
ScreenArea monitorOrScreen(const Monitors &monitors) {
    if (monitors.underPointer) {
        return *monitors.underPointer;
    }
    return {0, 0, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
}

} // namespace

void centerMainWindow(const char *displayName) {
    const Monitors monitors = lookUpMonitors(displayName);
    // A negative position asks for none: the compositor then opens the window
    // on the output that holds the user's pointer.
    if (monitors.severalXwaylandOutputs) {
        layout.mainWindowX = -1;
        layout.mainWindowY = -1;
        return;
    }
    const ScreenArea area = monitorOrScreen(monitors);
    layout.mainWindowX = static_cast<float>(
        area.x + (static_cast<double>(area.width) - layout.mainWindowWidth) / 2.0);
    layout.mainWindowY = static_cast<float>(
        area.y + (static_cast<double>(area.height) - layout.mainWindowHeight) / 2.0);
}
