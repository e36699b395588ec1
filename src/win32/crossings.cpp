// The main window's crossings on Windows, learnt from the three windows' own
// messages and handed to the entry handler by this room.
//
// Workaround [Windows, freeglut 3.2, 3.4 and 3.8]: the toolkit calls the entry handler
// only as the pointer comes onto or goes off the main window's own drawing
// area, and not while a button is held. So it makes no call for a pointer
// that comes in or goes out straight over a subwindow, that crosses with a
// button held, or that is over a subwindow at start-up, and it calls left for
// a move onto a subwindow. Every message of the three windows passes through
// here before the toolkit's own procedure, and this room hands the entry
// handler whether the pointer is inside the main window's outer border at
// each pointer message and each leave; the toolkit's own calls find no
// crossing and print nothing.

#include "platform/crossings.h"

#include <GL/freeglut.h>
#include <windows.h>

#include "win32/main_window.h"
#include "win32/window_procedure.h"

namespace {

constexpr WPARAM anyButton = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// Everything this file keeps of the main window's crossings, made afresh as
// start-up watches them.
struct Crossings {
    void (*entry)(int) = nullptr;
    // The window whose leave Windows tells next, until it has, as Windows
    // says at each move: the main window's, which the toolkit asks for as the
    // pointer comes over the frame, or a subwindow's, which this room asks
    // for. A leave of any other is one that the pointer's coming over this
    // one has made stale.
    HWND toldNext = nullptr;
    // The crossing being handed to the entry handler, while this room calls
    // it.
    std::optional<Crossing> beingHanded;
};
Crossings crossings;

bool isOurs(HWND window) {
    return window != nullptr && (window == mainWindow() || IsChild(mainWindow(), window));
}

// A pixel of `window` in the main window's own pixels.
POINT inMainWindow(HWND window, POINT point) {
    if (window != mainWindow()) {
        MapWindowPoints(window, mainWindow(), &point, 1);
    }
    return point;
}

bool withinArea(HWND window, POINT point) {
    RECT area;
    return GetClientRect(window, &area) && PtInRect(&area, point);
}

void handToEntryHandler(bool inside, POINT point) {
    crossings.beingHanded =
        Crossing{inside, static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y)};
    crossings.entry(inside ? GLUT_ENTERED : GLUT_LEFT);
    crossings.beingHanded.reset();
}

// Windows tells of a leave for one window a thread: asking for a
// subwindow's ends the main window's with a leave, which the toolkit asks
// for again as the pointer comes back over the frame, ending the
// subwindow's with a leave in turn.
void trackLeaving(HWND window) {
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
    if (TrackMouseEvent(&leave)) {
        crossings.toldNext = window;
    }
}

// The window whose leave Windows is to tell of, if any: the one the toolkit
// or this room asked for last.
HWND windowTracked() {
    TRACKMOUSEEVENT asked{sizeof asked, TME_QUERY, nullptr, 0};
    return TrackMouseEvent(&asked) ? asked.hwndTrack : nullptr;
}

// Where the pointer is now, for a leave, which carries no position: inside
// where the window under it is one of the three, as after a move onto a
// subwindow, and it is within the main window's drawing area. Over a
// subwindow, Windows is asked to tell of its leave from now on.
void handWherePointerIs() {
    POINT screen;
    if (!GetCursorPos(&screen)) {
        return;
    }
    const HWND under = WindowFromPoint(screen);
    POINT point = screen;
    ScreenToClient(mainWindow(), &point);
    const bool inside = isOurs(under) && withinArea(mainWindow(), point);
    handToEntryHandler(inside, point);
    if (inside && under != mainWindow()) {
        trackLeaving(under);
    }
}

bool isPointerMessage(UINT message) {
    return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

bool isRelease(UINT message) {
    return message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP ||
           message == WM_XBUTTONUP;
}

POINT ownPosition(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A pointer message comes to the window under the pointer or, while a button
// is held, to the window that holds the capture, wherever the pointer is: a
// move with no button held is over its own window, any other is placed by
// its position.
//
// Workaround [Wine 8]: asking to be told of a leave costs some 0.2 ms, and
// ends the main window's with another message. So a move from the frame
// onto a subwindow asks nothing: the main window's leave, which Wine tells
// once it finds the pointer off the frame, says where the pointer went, and
// only then is Windows asked to tell of the subwindow's. Which leave comes
// next is Windows' to say, asked at each move, which costs little: where
// none is asked for, as at start-up, or the toolkit has not asked for the
// main window's over the frame, this room asks for the window under the
// pointer at once. Wine may drop a leave asked for as it ends another's, as
// after quick jumps between the three windows with keys typed among them;
// the toolkit, never told of its own, then asks for none again, and the
// report would say entered for good.
void beforeToolkit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isOurs(window)) {
        return;
    }
    if (message == WM_MOUSELEAVE) {
        if (window == crossings.toldNext) {
            crossings.toldNext = nullptr;
            handWherePointerIs();
        }
        return;
    }
    if (!isPointerMessage(message)) {
        return;
    }
    const POINT own = ownPosition(lParam);
    if (message == WM_MOUSEMOVE && (wParam & anyButton) == 0) {
        handToEntryHandler(true, inMainWindow(window, own));
        const HWND tracked = windowTracked();
        if (tracked == nullptr || (window == mainWindow() && tracked != window)) {
            trackLeaving(window);
        } else {
            crossings.toldNext = tracked;
        }
        return;
    }
    const POINT point = inMainWindow(window, own);
    handToEntryHandler(withinArea(mainWindow(), point), point);
}

// Workaround [Wine 8]: a leave asked for while a button holds the capture
// never comes, nor a move after the last button is let go. So once the
// toolkit has let the capture go, Windows is asked to tell of the pointer
// leaving whichever of the three windows it was let go over.
void afterToolkit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isOurs(window) || !isRelease(message) || (wParam & anyButton) != 0) {
        return;
    }
    POINT screen = ownPosition(lParam);
    ClientToScreen(window, &screen);
    const HWND under = WindowFromPoint(screen);
    if (isOurs(under)) {
        trackLeaving(under);
    }
}

} // namespace

void watchCrossings(void (*entry)(int state)) {
    crossings = Crossings{};
    crossings.entry = entry;
    hearMessagesFirst({.beforeToolkit = beforeToolkit, .afterToolkit = afterToolkit});
}

std::optional<Crossing> takeCrossing(bool entered) {
    if (!crossings.beingHanded || crossings.beingHanded->inside != entered) {
        return std::nullopt;
    }
    return crossings.beingHanded;
}
