// The main window's crossings on Windows, learnt from the three windows' own
// messages and handed to the entry handler by this room.
//
// Workaround [Windows, freeglut 3.4]: the toolkit calls the entry handler
// only as the pointer comes onto or goes off the main window's own drawing
// area, and not while a button is held. So it makes no call for a pointer
// that comes in or goes out straight over a subwindow, that crosses with a
// button held, or that is over a subwindow at start-up, and it calls left for
// a move onto a subwindow. Every pointer message of the three windows
// passes through here before the toolkit's own procedure, and this room calls
// the entry handler as the pointer crosses the main window's outer border;
// the toolkit's own calls find no crossing and print nothing.

#include "platform/crossings.h"

#include <GL/freeglut.h>
#include <windows.h>

#include <array>

#include "win32/main_window.h"

namespace {

HWND mainWindow = nullptr;
void (*entryHandler)(int) = nullptr;

// The three windows' procedures before this room's, called after it.
struct Watched {
    HWND window;
    WNDPROC procedure;
};
std::array<Watched, 3> watched{};

// Where this room last found the pointer: inside the main window or not.
bool inside = false;

// The window Windows was last asked to tell of the pointer leaving, until it
// has told.
HWND tracked = nullptr;

// The crossing being handed to the entry handler, while this room calls it.
std::optional<Crossing> handing;

// A pixel of `window` in the main window's own pixels.
POINT inMainWindow(HWND window, POINT point) {
    if (window != mainWindow) {
        MapWindowPoints(window, mainWindow, &point, 1);
    }
    return point;
}

bool withinArea(HWND window, POINT point) {
    RECT area;
    return GetClientRect(window, &area) && PtInRect(&area, point);
}

void settle(bool now, POINT point) {
    if (now == inside) {
        return;
    }
    inside = now;
    handing = Crossing{now,
                       false,
                       false,
                       allPointers,
                       static_cast<std::int16_t>(point.x),
                       static_cast<std::int16_t>(point.y)};
    entryHandler(now ? GLUT_ENTERED : GLUT_LEFT);
    handing.reset();
}

// Where the pointer is now, for a leave, which carries no position: inside
// where the window under it is one of the three, as after a move onto a
// subwindow, and it is within the main window's drawing area.
void settleFromPointer() {
    POINT screen;
    if (!GetCursorPos(&screen)) {
        return;
    }
    const HWND under = WindowFromPoint(screen);
    POINT point = screen;
    ScreenToClient(mainWindow, &point);
    settle((under == mainWindow || IsChild(mainWindow, under)) && withinArea(mainWindow, point),
           point);
}

// A pointer message comes to the window under the pointer or, while a button
// is held, to the window that holds the capture, wherever the pointer is: a
// move with no button held is over its own window, any other is placed by
// its position. Windows is asked to tell of the pointer leaving a window it
// is over. A move over its own window, the bulk of them, asks nothing more of
// Windows once the pointer is known to be inside.
void settleFromMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT own{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    constexpr WPARAM buttons = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
    if ((message == WM_MOUSEMOVE && (wParam & buttons) == 0) || withinArea(window, own)) {
        if (!inside) {
            settle(true, inMainWindow(window, own));
        }
        if (tracked != window) {
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
            if (TrackMouseEvent(&leave)) {
                tracked = window;
            }
        }
        return;
    }
    const POINT point = inMainWindow(window, own);
    settle(withinArea(mainWindow, point), point);
}

bool pointerMessage(UINT message) {
    return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

void watch(HWND window);

LRESULT CALLBACK lookFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (pointerMessage(message)) {
        settleFromMessage(window, message, wParam, lParam);
    } else if (message == WM_MOUSELEAVE) {
        if (tracked == window) {
            tracked = nullptr;
        }
        settleFromPointer();
    } else if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows passes the new child in lParam.
        watch(reinterpret_cast<HWND>(lParam));
    }
    for (const Watched &each : watched) {
        if (each.window == window) {
            return CallWindowProc(each.procedure, window, message, wParam, lParam);
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The main window and, as the main window hears of them, its subwindows.
void watch(HWND window) {
    for (Watched &each : watched) {
        if (each.window == nullptr) {
            each.window = window;
            // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows keeps the procedure as an integer.
            each.procedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(lookFirst)));
            return;
        }
    }
}

} // namespace

void watchCrossings(void (*entry)(int state)) {
    mainWindow = currentWindow();
    entryHandler = entry;
    watch(mainWindow);
}

std::optional<Crossing> takeCrossing(bool entered) {
    if (!handing || handing->entered != entered) {
        return std::nullopt;
    }
    return handing;
}
