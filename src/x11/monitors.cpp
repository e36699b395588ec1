#include "x11/monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

bool holds(const XRRMonitorInfo &monitor, int x, int y) {
    return x >= monitor.x && y >= monitor.y && x < monitor.x + monitor.width &&
           y < monitor.y + monitor.height;
}

std::optional<ScreenArea> findMonitor(Display *display, Window root, int x, int y) {
    int count = 0;
    XRRMonitorInfo *monitors = XRRGetMonitors(display, root, True, &count);
    std::optional<ScreenArea> found;
    for (int index = 0; index < count && !found; ++index) {
        const XRRMonitorInfo &monitor = monitors[index];
        if (holds(monitor, x, y)) {
            found = ScreenArea{monitor.x, monitor.y, monitor.width, monitor.height};
        }
    }
    if (monitors != nullptr) {
        XRRFreeMonitors(monitors);
    }
    return found;
}

} // namespace

// A connection of its own: before the first window there is no current GL
// context through which to reach the toolkit's.
std::optional<ScreenArea> monitorUnderPointer(const char *displayName) {
    Display *display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return std::nullopt;
    }
    const Window root = XDefaultRootWindow(display);
    std::optional<ScreenArea> found;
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
        found = findMonitor(display, root, x, y);
    }
    XCloseDisplay(display);
    return found;
}
