#pragma once

// The main window's events as Xlib reads them off the wire, before the
// toolkit takes them from its queue: one set of Xlib's event converters on
// the toolkit's connection, each converting and queueing an event as the one
// it replaced did, then passing it to this room's listeners. Xlib calls them
// with its connection locked: a listener may run nothing of the toolkit's or
// GL's and make no request.

#include <X11/Xlib.h>

struct EventListeners {
    // The main window's core crossings, EnterNotify and LeaveNotify.
    void (*crossing)(const XEvent &event) = nullptr;
    // Every XInput2 event, its data converted.
    void (*xinputEvent)(const XGenericEventCookie &cookie) = nullptr;
    // UnmapNotify and DestroyNotify of the main window and of its
    // subwindows, and the main window's ClientMessage events.
    void (*structure)(const XEvent &event) = nullptr;
};

// Installs the converters on the main window's connection: by
// keepMainWindow, once.
void startReadingEvents();

// Has the listeners given passed the main window's events from now on,
// beside those given before. Crossings and XInput2 events read already, and
// waiting in the queue, are passed to new listeners of theirs too, once each.
void listenToEvents(const EventListeners &listeners);

// The XInput extension's major opcode on the connection; -1 where the X
// server has none.
int xinputOpcode();

// EnterNotify or LeaveNotify.
bool isCrossing(const XEvent &event);
