#include "x11/monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <string.h>

namespace {

bool holds(const XRRMonitorInfo &monitor, int x, int y) {
    return x >= monitor.x && y >= monitor.y && x < monitor.x + monitor.width &&
           y < monitor.y + monitor.height;
}

// Xwayland names its monitors XWAYLAND0, XWAYLAND1, ...
bool isXwaylandOutput(Display *display, const XRRMonitorInfo &monitor) {
    char *name = XGetAtomName(display, monitor.name);
    const bool xwayland = name != nullptr && strncmp(name, "XWAYLAND", 8) == 0;
    XFree(name);
    return xwayland;
}

Monitors findMonitors(Display *display, Window root, int x, int y) {
    int count = 0;
    XRRMonitorInfo *monitors = XRRGetMonitors(display, root, True, &count);
    Monitors found;
    int xwaylandOutputs = 0;
    for (int index = 0; index < count; ++index) {
        const XRRMonitorInfo &monitor = monitors[index];
        if (!found.underPointer && holds(monitor, x, y)) {
            found.underPointer = ScreenArea{monitor.x, monitor.y, monitor.width, monitor.height};
        }
        xwaylandOutputs += isXwaylandOutput(display, monitor) ? 1 : 0;
    }
    found.severalXwaylandOutputs = xwaylandOutputs > 1;
    if (monitors != nullptr) {
        XRRFreeMonitors(monitors);
    }
    return found;
}

} // namespace

// A connection of its own: before the first window there is no current GL
// context through which to reach the toolkit's.
Monitors lookUpMonitors(const char *displayName) {
    Display *display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return {};
    }
    const Window root = XDefaultRootWindow(display);
    Monitors found;
    int eventBase;
    int errorBase;
    Window pointerRoot;
    Window child;
    int x;
    int y;
    int windowX;
    int windowY;
    unsigned int buttons;
    if (XRRQueryExtension(display, &eventBase, &errorBase) &&
        XQueryPointer(display, root, &pointerRoot, &child, &x, &y, &windowX, &windowY, &buttons)) {
        found = findMonitors(display, root, x, y);
    }
    XCloseDisplay(display);
    return found;
}
