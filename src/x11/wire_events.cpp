// The main window's events heard off the wire: one converter for each event
// type the room listens to, installed once, each calling the one it replaced.

#include "x11/wire_events.h"

#include <array>

#include "x11/main_window.h"

// Last: Xlib's internal header, for the event converters, defines min and max.
#include <X11/Xlibint.h>

namespace {

using Converter = Bool (*)(Display *, XEvent *, xEvent *);
using CookieConverter = Bool (*)(Display *, XGenericEventCookie *, xEvent *);

constexpr std::array heardTypes = {EnterNotify, LeaveNotify, UnmapNotify, DestroyNotify,
                                   ClientMessage};

// Everything this file keeps of the main window's events, made afresh for
// each main window.
struct WireEvents {
    Display *display = nullptr;
    Window mainWindow = 0;
    WireListeners listeners;
    int inputOpcode = -1;
    // Xlib's converters before this room's, by event type.
    std::array<Converter, LASTEvent> converters{};
    CookieConverter inputConverter = nullptr;
    // While the queue is scanned for what was read already: what the scan
    // reads off the wire meanwhile it finds in the queue too.
    bool scanning = false;
};
WireEvents wire;

// The toolkit asks to hear the structure of its own windows alone, the main
// one and its subwindows, so every UnmapNotify and DestroyNotify is of one
// of them.
void hear(const XEvent &event) {
    const bool structure = event.type == UnmapNotify || event.type == DestroyNotify;
    if (!structure && event.xany.window != wire.mainWindow) {
        return;
    }
    const bool crossing = event.type == EnterNotify || event.type == LeaveNotify;
    if (void (*listener)(const XEvent &) =
            crossing ? wire.listeners.crossing : wire.listeners.structure) {
        listener(event);
    }
}

void hearInput(const XGenericEventCookie &cookie) {
    if (cookie.extension == wire.inputOpcode && cookie.data != nullptr && wire.listeners.input) {
        wire.listeners.input(cookie);
    }
}

Bool convertAndHear(Display *display, XEvent *event, xEvent *wireEvent) {
    const Bool queued = wire.converters[wireEvent->u.u.type & 0x7f](display, event, wireEvent);
    if (queued && !wire.scanning) {
        hear(*event);
    }
    return queued;
}

// The XInput extension's events, which the toolkit turns into core
// crossings of its own making, calling the entry handler for them too.
Bool convertInputAndHear(Display *display, XGenericEventCookie *cookie, xEvent *wireEvent) {
    const Bool queued = wire.inputConverter(display, cookie, wireEvent);
    if (queued && !wire.scanning) {
        hearInput(*cookie);
    }
    return queued;
}

Bool hearQueued(Display *, XEvent *event, XPointer) {
    if (event->type == GenericEvent) {
        hearInput(event->xcookie);
    } else if (event->type == EnterNotify || event->type == LeaveNotify) {
        hear(*event);
    }
    return False;
}

// A converter already this room's stays, so that none ever calls itself.
void install(int type) {
    const Converter previous = XESetWireToEvent(wire.display, type, convertAndHear);
    if (previous != convertAndHear) {
        wire.converters[static_cast<size_t>(type)] = previous;
    }
}

void installConverters() {
    for (const int type : heardTypes) {
        install(type);
    }
    if (wire.inputOpcode >= 0) {
        const CookieConverter previous =
            XESetWireToEventCookie(wire.display, wire.inputOpcode, convertInputAndHear);
        if (previous != convertInputAndHear) {
            wire.inputConverter = previous;
        }
    }
}

} // namespace

void hearWireEvents(const WireListeners &listeners) {
    Display *display = displayOfCurrentContext();
    if (display == nullptr) {
        return;
    }
    const Window window = windowOfCurrentContext();
    // A new main window's record keeps the converters replaced before: they
    // are the connection's, which this room's stay installed on.
    if (display != wire.display || window != wire.mainWindow) {
        const WireEvents before = wire;
        wire = WireEvents{};
        wire.display = display;
        wire.mainWindow = window;
        wire.converters = before.converters;
        wire.inputConverter = before.inputConverter;
        int firstEvent;
        int firstError;
        if (!XQueryExtension(display, "XInputExtension", &wire.inputOpcode, &firstEvent,
                             &firstError)) {
            wire.inputOpcode = -1;
        }
    }
    if (listeners.crossing) {
        wire.listeners.crossing = listeners.crossing;
        wire.listeners.input = listeners.input;
        // Whatever was read up to now, the scan's own reading included, is
        // in the queue; from here on the converters hear every crossing.
        wire.scanning = true;
        XEvent unused;
        XCheckIfEvent(display, &unused, hearQueued, nullptr);
        wire.scanning = false;
    }
    if (listeners.structure) {
        wire.listeners.structure = listeners.structure;
    }
    installConverters();
}
