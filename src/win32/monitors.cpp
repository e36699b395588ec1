// The monitor that holds the pointer, and the frame Windows puts around a
// new main window.

#include "platform/monitors.h"

#include <windows.h>

// The toolkit places a new window by its outer frame, whose size follows
// from the style it gives the main window.
Monitors lookUpMonitors() {
    Monitors found;
    POINT pointer;
    if (GetCursorPos(&pointer)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfo(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT &area = monitor.rcMonitor;
            found.nearPointer =
                ScreenArea{area.left, area.top, area.right - area.left, area.bottom - area.top};
        }
    }
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, FALSE, 0);
    found.frameLeft = -frame.left;
    found.frameTop = -frame.top;
    return found;
}
