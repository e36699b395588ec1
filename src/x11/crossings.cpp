// The main window's crossings on X, kept from the core and XInput2 events as
// Xlib reads them off the wire.

#include "platform/crossings.h"

#include "x11/main_window.h"

#include <cmath>
#include <deque>

#include <X11/extensions/XInput2.h>
// Last: Xlib's internal header, for the event converters, defines min and max.
#include <X11/Xlibint.h>

namespace {

// Read but not yet handed to the entry handler, oldest first. The toolkit's
// own queue holds every event read anyway, so this holds no more than it,
// however long the program stalls, in a few bytes a crossing; a deque takes
// from the front and adds at the back in constant time and gives memory back
// as it empties.
std::deque<Crossing> kept;

Window watched = 0;
int inputOpcode = -1;
Bool (*convertEnter)(Display *, XEvent *, xEvent *) = nullptr;
Bool (*convertLeave)(Display *, XEvent *, xEvent *) = nullptr;
Bool (*convertInput)(Display *, XGenericEventCookie *, xEvent *) = nullptr;

std::int16_t pixel(double coordinate) { return static_cast<std::int16_t>(std::floor(coordinate)); }

void keepCore(const XEvent &event) {
    const XCrossingEvent &crossing = event.xcrossing;
    if ((event.type == EnterNotify || event.type == LeaveNotify) && crossing.window == watched) {
        kept.push_back({event.type == EnterNotify, crossing.detail == NotifyInferior,
                        crossing.mode != NotifyNormal, allPointers,
                        static_cast<std::int16_t>(crossing.x),
                        static_cast<std::int16_t>(crossing.y)});
    }
}

// An XInput2 crossing as Xlib holds it, its data converted: in the queue, and
// in the converter once the XInput library's has run.
void keepInput(const XGenericEventCookie &cookie) {
    if (cookie.extension != inputOpcode ||
        (cookie.evtype != XI_Enter && cookie.evtype != XI_Leave) || cookie.data == nullptr) {
        return;
    }
    const auto &crossing = *static_cast<const XIEnterEvent *>(cookie.data);
    if (crossing.event == watched) {
        kept.push_back({cookie.evtype == XI_Enter, crossing.detail == XINotifyInferior,
                        crossing.mode != XINotifyNormal,
                        static_cast<std::uint8_t>(crossing.deviceid), pixel(crossing.event_x),
                        pixel(crossing.event_y)});
    }
}

// Called by Xlib, its connection locked, as it reads each core crossing off
// the wire: the event is converted as before, then kept.
Bool convertAndKeep(Display *display, XEvent *event, xEvent *wire) {
    Bool (*convert)(Display *, XEvent *, xEvent *) =
        (wire->u.u.type & 0x7f) == EnterNotify ? convertEnter : convertLeave;
    const Bool queued = convert(display, event, wire);
    if (queued) {
        keepCore(*event);
    }
    return queued;
}

// Likewise for the XInput extension's events, which the toolkit turns into
// core crossings of its own making, calling the entry handler for them too.
Bool convertInputAndKeep(Display *display, XGenericEventCookie *cookie, xEvent *wire) {
    const Bool queued = convertInput(display, cookie, wire);
    if (queued) {
        keepInput(*cookie);
    }
    return queued;
}

Bool keepQueued(Display *, XEvent *event, XPointer) {
    if (event->type == GenericEvent) {
        keepInput(event->xcookie);
    } else {
        keepCore(*event);
    }
    return False;
}

} // namespace

// The toolkit on X calls the entry handler for every crossing the X server
// sends, so this room never calls it.
void watchCrossings(void (*)(int)) {
    Display *display = currentDisplay();
    if (display == nullptr) {
        return;
    }
    watched = currentWindow();
    int firstEvent;
    int firstError;
    if (!XQueryExtension(display, "XInputExtension", &inputOpcode, &firstEvent, &firstError)) {
        inputOpcode = -1;
    }
    // Whatever was read up to now, the scan's own reading included, is in
    // the queue; from here on the converters see every crossing.
    XEvent unused;
    XCheckIfEvent(display, &unused, keepQueued, nullptr);
    convertEnter = XESetWireToEvent(display, EnterNotify, convertAndKeep);
    convertLeave = XESetWireToEvent(display, LeaveNotify, convertAndKeep);
    if (inputOpcode >= 0) {
        convertInput = XESetWireToEventCookie(display, inputOpcode, convertInputAndKeep);
    }
}

// Workaround [X, freeglut 3.4]: the toolkit calls its entry handler once for
// each crossing of either kind, core and XInput2, in the order they were
// read, so the calls and the kept crossings pair off in turn, and older ones
// of the other kind, whose calls never came, are dropped, so that a pairing
// that has slipped mends itself. Under Xwayland the X pointer may not be
// where the user's is, which the kept crossings' own positions do not depend
// on.
std::optional<Crossing> takeCrossing(bool entered) {
    while (!kept.empty()) {
        const Crossing crossing = kept.front();
        kept.pop_front();
        if (crossing.entered == entered) {
            return crossing;
        }
    }
    return std::nullopt;
}
