#pragma once

// Workaround [X, freeglut 3.2 to 3.8 built without XInput2]: each of these
// releases builds without XInput2 where its headers are missing or its own
// check is answered no, and then asks for no XInput2 crossing. While a
// subwindow holds the pointer's implicit grab, as its button is held, the X
// server sends the main window no core crossing, but it sends an XInput2 one
// to whoever asked for it on the window, as the toolkit's XInput2 build does.
// So where the toolkit does not ask, this room does, and hands each of the
// main window's XInput2 crossings to the toolkit as the core crossing its
// XInput2 build makes of one, in the same place in the queue. Its request
// and its conversions are here, behind one switch,
// handingOverXInput2Crossings(); crossings.cpp only asks which pointers a
// core crossing sent before the request speaks for.

#include <X11/Xlib.h>

// Reads whether the toolkit asks for the main window's XInput2 crossings:
// as the connection's event reading starts.
void checkToolkitAsksForXInput2Crossings();

// Where the toolkit does not ask, asks for them, and from then on hands each
// to the toolkit: once the crossings' listener has had those read already.
void startXInput2Handover();

// The switch: whether this room hands the main window's XInput2 crossings to
// the toolkit.
bool handingOverXInput2Crossings();

// A core crossing of the main window that its XInput2 crossing tells again,
// pointer by pointer, and which is left out of the queue.
bool replacedByXInput2Crossing(const XEvent &event);

// A queued XInput2 crossing of the main window becomes the core crossing
// that the toolkit's XInput2 build puts back in the queue in its place, its
// data given back; any other event stays as it is.
void turnIntoCoreCrossing(XGenericEventCookie &cookie);

// Whether a core crossing was sent before this room asked for the XInput2
// ones: it has no XInput2 crossing beside it, and speaks for every pointer.
bool sentBeforeXInput2Crossings(const XEvent &event);
