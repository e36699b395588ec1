// The monitors, or Xinerama heads, of the X server, and which holds the
// pointer.

#include "platform/monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <string.h>

#include "x11/own_connection.h"
#include "x11/pointer_position.h"

namespace {

// How far the point lies from the monitor, squared; 0 inside it.
long distanceSquared(const XRRMonitorInfo &monitor, int x, int y) {
    const long dx = x < monitor.x                    ? monitor.x - x
                    : x >= monitor.x + monitor.width ? x - (monitor.x + monitor.width - 1)
                                                     : 0;
    const long dy = y < monitor.y                     ? monitor.y - y
                    : y >= monitor.y + monitor.height ? y - (monitor.y + monitor.height - 1)
                                                      : 0;
    return dx * dx + dy * dy;
}

// Xwayland names its monitors XWAYLAND0, XWAYLAND1, ...
bool isXwaylandOutput(Display *display, const XRRMonitorInfo &monitor) {
    char *name = XGetAtomName(display, monitor.name);
    const bool xwayland = name != nullptr && strncmp(name, "XWAYLAND", 8) == 0;
    XFree(name);
    return xwayland;
}

// The monitor that holds the point, or else the one nearest to it, the
// first of equals.
Monitors findMonitors(Display *display, Window root, int x, int y) {
    int count = 0;
    XRRMonitorInfo *monitors = XRRGetMonitors(display, root, True, &count);
    Monitors found;
    long nearest = 0;
    int xwaylandOutputs = 0;
    for (int index = 0; index < count; ++index) {
        const XRRMonitorInfo &monitor = monitors[index];
        const long distance = distanceSquared(monitor, x, y);
        if (!found.nearPointer || distance < nearest) {
            found.nearPointer = ScreenArea{monitor.x, monitor.y, monitor.width, monitor.height};
            nearest = distance;
        }
        xwaylandOutputs += isXwaylandOutput(display, monitor) ? 1 : 0;
    }
    found.placesWindowsItself = xwaylandOutputs > 1;
    if (monitors != nullptr) {
        XRRFreeMonitors(monitors);
    }
    return found;
}

// Monitors came with RandR 1.5; an older server answers the request with an
// error.
bool reportsMonitors(Display *display) {
    int eventBase;
    int errorBase;
    int major = 0;
    int minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) &&
           XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5));
}

bool holds(const ScreenArea &area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

// The Xinerama head that holds the point, where the server reports heads
// that RandR does not, as Xephyr and Xnest do for their screens.
std::optional<ScreenArea> xineramaHeadAt(Display *display, int x, int y) {
    int eventBase;
    int errorBase;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) {
        return std::nullopt;
    }
    int count = 0;
    XineramaScreenInfo *heads = XineramaQueryScreens(display, &count);
    std::optional<ScreenArea> found;
    for (int index = 0; index < count && !found; ++index) {
        const ScreenArea head = {heads[index].x_org, heads[index].y_org, heads[index].width,
                                 heads[index].height};
        if (holds(head, x, y)) {
            found = head;
        }
    }
    XFree(heads);
    return found;
}

} // namespace

// On a connection of the program's own: before the first window there is no
// current GL context through which to reach the toolkit's.
Monitors lookUpMonitors() {
    Display *display = ownConnection();
    if (display == nullptr) {
        return {};
    }
    const Window root = XDefaultRootWindow(display);
    int x;
    int y;
    if (!pointerIn(display, root, x, y)) {
        return {};
    }
    Monitors found = reportsMonitors(display) ? findMonitors(display, root, x, y) : Monitors{};
    if (!found.nearPointer || !holds(*found.nearPointer, x, y)) {
        if (const std::optional<ScreenArea> head = xineramaHeadAt(display, x, y)) {
            found.nearPointer = head;
        }
    }
    return found;
}
