// The main window's events heard off the wire: one converter for each event
// type the room listens to, installed once, each calling the one it replaced.

#include "x11/wire_events.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "x11/main_window.h"

#include <X11/extensions/XInput2.h>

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
    // Where the main window's XInput2 crossings are this room's to hand to
    // the toolkit, which does not read them: the number of the request that
    // asked for them, by which the X server numbers the events sent since;
    // 0, which numbers no request, where the toolkit reads them itself.
    unsigned long inputCrossingsFrom = 0;
};
WireEvents wire;

bool isCrossing(const XEvent &event) {
    return event.type == EnterNotify || event.type == LeaveNotify;
}

// The toolkit asks to hear the structure of its own windows alone, the main
// one and its subwindows, so every UnmapNotify and DestroyNotify is of one
// of them.
void hear(const XEvent &event) {
    const bool structure = event.type == UnmapNotify || event.type == DestroyNotify;
    if (!structure && event.xany.window != wire.mainWindow) {
        return;
    }
    if (void (*listener)(const XEvent &) =
            isCrossing(event) ? wire.listeners.crossing : wire.listeners.structure) {
        listener(event);
    }
}

void hearInput(const XGenericEventCookie &cookie) {
    if (cookie.extension == wire.inputOpcode && cookie.data != nullptr && wire.listeners.input) {
        wire.listeners.input(cookie);
    }
}

// Workaround [X, freeglut 3.6 and 3.8 built without XInput]: where this room
// hands on the main window's XInput2 crossings, its core ones sent since are
// left out of the queue, each told again, pointer by pointer, by an XInput2
// one. The X server sends the core crossings of a grabbed pointer whatever
// the other pointers do, so under the implicit grab of a button held on the
// main window itself a core crossing would speak for all pointers wrongly;
// the toolkit's XInput2 build, whose implicit grabs are XInput2 ones, is sent
// none of those.
bool toldAgain(const XEvent &event) {
    return wire.inputCrossingsFrom != 0 && event.xany.serial >= wire.inputCrossingsFrom &&
           isCrossing(event) && event.xcrossing.window == wire.mainWindow;
}

Bool convertAndHear(Display *display, XEvent *event, xEvent *wireEvent) {
    const Bool queued = wire.converters[wireEvent->u.u.type & 0x7f](display, event, wireEvent);
    if (!queued || toldAgain(*event)) {
        return False;
    }
    if (!wire.scanning) {
        hear(*event);
    }
    return True;
}

constexpr bool apart(std::size_t first, std::size_t firstSize, std::size_t second,
                     std::size_t secondSize) {
    return first + firstSize <= second || second + secondSize <= first;
}

// Once this room's converter returns, Xlib numbers the cookie in place, over
// the core crossing made of it: over none of the fields the toolkit reads.
constexpr std::size_t cookieNumber = offsetof(XGenericEventCookie, cookie);
static_assert(apart(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, type), sizeof(int)) &&
              apart(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, window),
                    sizeof(Window)) &&
              apart(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, x), sizeof(int)) &&
              apart(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, y), sizeof(int)));

// Workaround [X, freeglut 3.6 and 3.8 built without XInput]: the queued
// XInput2 crossing of the main window becomes the core crossing that the
// toolkit's XInput2 build puts back in the queue in its place, its data given
// back, so that the toolkit calls the entry handler for it where it would.
void handOnAsCore(XGenericEventCookie *cookie) {
    if (cookie->extension != wire.inputOpcode || cookie->data == nullptr ||
        (cookie->evtype != XI_Enter && cookie->evtype != XI_Leave)) {
        return;
    }
    const auto &crossing = *static_cast<const XIEnterEvent *>(cookie->data);
    if (crossing.event != wire.mainWindow) {
        return;
    }
    XEvent core{};
    core.xcrossing = {
        .type = cookie->evtype == XI_Enter ? EnterNotify : LeaveNotify,
        .serial = cookie->serial,
        .send_event = cookie->send_event,
        .display = cookie->display,
        .window = crossing.event,
        .root = crossing.root,
        .subwindow = crossing.child,
        .time = crossing.time,
        .x = static_cast<int>(std::floor(crossing.event_x)),
        .y = static_cast<int>(std::floor(crossing.event_y)),
        .x_root = static_cast<int>(std::floor(crossing.root_x)),
        .y_root = static_cast<int>(std::floor(crossing.root_y)),
        .mode = crossing.mode,
        .detail = crossing.detail,
        .same_screen = crossing.same_screen,
        .focus = crossing.focus,
        // Buttons 1 to 5, bits 1 to 5 of XInput2's first byte.
        .state = static_cast<unsigned>(crossing.mods.effective) |
                 (crossing.buttons.mask_len > 0 ? (crossing.buttons.mask[0] & 0x3eU) << 7U : 0U)};
    XFree(cookie->data);
    std::memcpy(static_cast<void *>(cookie), &core, sizeof core);
}

// The XInput extension's events, which the toolkit turns into core
// crossings of its own making, calling the entry handler for them too.
Bool convertInputAndHear(Display *display, XGenericEventCookie *cookie, xEvent *wireEvent) {
    const Bool queued = wire.inputConverter(display, cookie, wireEvent);
    if (queued && !wire.scanning) {
        hearInput(*cookie);
    }
    if (queued && wire.inputCrossingsFrom != 0) {
        handOnAsCore(cookie);
    }
    return queued;
}

Bool hearQueued(Display *, XEvent *event, XPointer) {
    if (event->type == GenericEvent) {
        hearInput(event->xcookie);
    } else if (isCrossing(*event)) {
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

// Workaround [X, freeglut 3.6 and 3.8 built without XInput]: while a
// subwindow holds the pointer's implicit grab, as its button is held, the X
// server sends the main window no core crossing, but it sends an XInput2 one
// to whoever asked for it on the window, as the toolkit's XInput2 build does.
void selectInputCrossings() {
    if (wire.display == nullptr || wire.inputOpcode < 0) {
        return;
    }
    int count = 0;
    XIEventMask *selected = XIGetSelectedEvents(wire.display, wire.mainWindow, &count);
    bool asked = false;
    for (int index = 0; index < count; ++index) {
        asked = asked || (selected[index].mask_len > XI_Enter / 8 &&
                          XIMaskIsSet(selected[index].mask, XI_Enter));
    }
    XFree(selected);
    if (asked) {
        return;
    }
    std::array<unsigned char, XIMaskLen(XI_Leave)> bits{};
    XISetMask(bits.data(), XI_Enter);
    XISetMask(bits.data(), XI_Leave);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
    wire.inputCrossingsFrom = NextRequest(wire.display);
    XISelectEvents(wire.display, wire.mainWindow, &mask, 1);
    // Xi's own converter, installed as Xi first met the connection, goes
    // beneath this room's.
    installConverters();
}
