// Where the main window opens: centred on the monitor that holds the pointer.

#include "startup/centring.h"

#include <GL/freeglut.h>

#include "layout/window_layout.h"
#include "platform/monitors.h"

namespace {

// The whole screen where there is no monitor to go by.
ScreenArea monitorOrScreen(const Monitors &monitors) {
    if (monitors.nearPointer) {
        return *monitors.nearPointer;
    }
    return {0, 0, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
}

// Centred along one axis, the half pixel kept; where the window does not
// fit, at the area's start, so that its top-left shows on that monitor.
float centredOn(int start, int extent, float size) {
    if (size > static_cast<float>(extent)) {
        return static_cast<float>(start);
    }
    return static_cast<float>(start + (static_cast<double>(extent) - size) / 2.0);
}

} // namespace

// The drawing area is centred; the position asked for is where the window
// system puts the frame around it.
void centerMainWindow() {
    const Monitors monitors = lookUpMonitors();
    // A negative position asks for none: the compositor then opens the window
    // on the output that holds the user's pointer.
    if (monitors.placesWindowsItself) {
        layout.mainWindowX = -1;
        layout.mainWindowY = -1;
        return;
    }
    const ScreenArea area = monitorOrScreen(monitors);
    layout.mainWindowX = centredOn(area.x, area.width, layout.mainWindowWidth) -
                         static_cast<float>(monitors.frameLeft);
    layout.mainWindowY = centredOn(area.y, area.height, layout.mainWindowHeight) -
                         static_cast<float>(monitors.frameTop);
}
