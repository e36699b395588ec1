#pragma once

// The main window's events, and its subwindows' ends, as Xlib reads them off
// the wire, heard by this room's files through one set of Xlib's event
// converters, each event converted and queued for the toolkit as before. Xlib calls them with its
// connection locked: nothing of the toolkit's or GL's may run in a listener.

#include <X11/Xlib.h>

struct WireListeners {
    // The main window's core crossings, EnterNotify and LeaveNotify, and its
    // XInput2 events, their data converted; those read already are heard too.
    void (*crossing)(const XEvent &event) = nullptr;
    void (*input)(const XGenericEventCookie &cookie) = nullptr;
    // UnmapNotify and DestroyNotify of the main window and of its
    // subwindows, and the main window's ClientMessage events.
    void (*structure)(const XEvent &event) = nullptr;
};

// Has the listeners given hear the current window's events, the main one's,
// from now on, beside those given before for the same window.
void hearWireEvents(const WireListeners &listeners);

// Has the X server send the main window's XInput2 crossings where the
// toolkit does not ask for them itself, as one built without XInput does
// not, and hands each of those to it as the core crossing its XInput2 build
// makes of one, in the same place in the queue. The input listener hears
// them as ever. After hearWireEvents, before the main window's first
// crossing.
void selectInputCrossings();
