// The main window's events as Xlib reads them off the wire: one converter for
// each event type this room listens to, installed once, each calling the one
// it replaced.

#include "x11/event_reading.h"

#include <array>

#include "x11/main_window.h"
#include "x11/xinput2_handover.h"

// Last: Xlib's internal header, for the event converters, defines min and max.
#include <X11/Xlibint.h>

namespace {

using Converter = Bool (*)(Display *, XEvent *, xEvent *);
using CookieConverter = Bool (*)(Display *, XGenericEventCookie *, xEvent *);

constexpr std::array listenedTypes = {EnterNotify, LeaveNotify, UnmapNotify, DestroyNotify,
                                      ClientMessage};

// The connection's event reading, for the main window kept: made once.
struct EventReading {
    EventListeners listeners;
    int xinputOpcode = -1;
    // Xlib's converters before this room's, by event type.
    std::array<Converter, LASTEvent> replaced{};
    CookieConverter replacedCookieConverter = nullptr;
    // While the queue is scanned for what was read already: what the scan
    // reads off the wire meanwhile it finds in the queue too.
    bool scanningQueue = false;
};
EventReading reading;

// The toolkit asks for the structure of its own windows alone, the main one
// and its subwindows, so every UnmapNotify and DestroyNotify is of one of
// them.
void passOn(const XEvent &event) {
    const bool structure = event.type == UnmapNotify || event.type == DestroyNotify;
    if (!structure && event.xany.window != mainWindow().window) {
        return;
    }
    if (void (*listener)(const XEvent &) =
            isCrossing(event) ? reading.listeners.crossing : reading.listeners.structure) {
        listener(event);
    }
}

void passOnXInput(const XGenericEventCookie &cookie) {
    if (cookie.extension == reading.xinputOpcode && cookie.data != nullptr &&
        reading.listeners.xinputEvent) {
        reading.listeners.xinputEvent(cookie);
    }
}

Bool convertAndPassOn(Display *display, XEvent *event, xEvent *wireEvent) {
    const Bool queued = reading.replaced[wireEvent->u.u.type & 0x7f](display, event, wireEvent);
    if (!queued || replacedByXInput2Crossing(*event)) {
        return False;
    }
    if (!reading.scanningQueue) {
        passOn(*event);
    }
    return True;
}

// Xlib queues an XInput2 event whatever its converter returns.
Bool convertXInputAndPassOn(Display *display, XGenericEventCookie *cookie, xEvent *wireEvent) {
    const Bool converted = reading.replacedCookieConverter(display, cookie, wireEvent);
    if (converted && !reading.scanningQueue) {
        passOnXInput(*cookie);
    }
    if (converted) {
        turnIntoCoreCrossing(*cookie);
    }
    return converted;
}

Bool passOnQueued(Display *, XEvent *event, XPointer) {
    if (event->type == GenericEvent) {
        passOnXInput(event->xcookie);
    } else if (isCrossing(*event)) {
        passOn(*event);
    }
    return False;
}

// A converter already this room's stays as the one replaced, so that none
// ever calls itself.
void install(int type) {
    const Converter previous = XESetWireToEvent(mainWindow().display, type, convertAndPassOn);
    if (previous != convertAndPassOn) {
        reading.replaced[static_cast<size_t>(type)] = previous;
    }
}

} // namespace

int xinputOpcode() { return reading.xinputOpcode; }

bool isCrossing(const XEvent &event) {
    return event.type == EnterNotify || event.type == LeaveNotify;
}

void startReadingEvents() {
    Display *display = mainWindow().display;
    if (display == nullptr) {
        return;
    }
    int firstEvent;
    int firstError;
    if (!XQueryExtension(display, "XInputExtension", &reading.xinputOpcode, &firstEvent,
                         &firstError)) {
        reading.xinputOpcode = -1;
    }
    // The XInput library installs its own converter as it first meets the
    // connection, which this looks at: beneath this room's.
    checkToolkitAsksForXInput2Crossings();
    for (const int type : listenedTypes) {
        install(type);
    }
    if (reading.xinputOpcode >= 0) {
        const CookieConverter previous =
            XESetWireToEventCookie(display, reading.xinputOpcode, convertXInputAndPassOn);
        if (previous != convertXInputAndPassOn) {
            reading.replacedCookieConverter = previous;
        }
    }
}

void listenToEvents(const EventListeners &listeners) {
    if (mainWindow().display == nullptr) {
        return;
    }
    if (listeners.crossing || listeners.xinputEvent) {
        reading.listeners.crossing = listeners.crossing;
        reading.listeners.xinputEvent = listeners.xinputEvent;
        // Whatever was read up to now, the scan's own reading included, is
        // in the queue; from here on the converters pass on every crossing.
        reading.scanningQueue = true;
        XEvent unused;
        XCheckIfEvent(mainWindow().display, &unused, passOnQueued, nullptr);
        reading.scanningQueue = false;
    }
    if (listeners.structure) {
        reading.listeners.structure = listeners.structure;
    }
}
