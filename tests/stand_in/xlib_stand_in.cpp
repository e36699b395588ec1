// The stand-in's X side: Xlib, GLX and the X extensions as X's room calls
// them, with an X server a test sets up.

#include "stand_in/xlib_stand_in.h"

#include <GL/glx.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <stdlib.h>
#include <string.h>

#include <array>
#include <deque>
#include <map>

// Last: Xlib's internal header, for the event converters, defines min and max.
#include <X11/Xlibint.h>

namespace standIn {
namespace {

bool pointerInside = false;
std::vector<Rect> monitors;
std::vector<Rect> xineramaHeads;
std::string monitorNames;
int randrMajor = 1;
int randrMinor = 6;
int pointerRootX = 0;
int pointerRootY = 0;
// Sent by the X server and not read yet, oldest first.
std::deque<ServerCrossing> wire;
// Events read off the wire and not yet taken off the queue, oldest first.
std::deque<XEvent> xlibQueue;
std::map<int, Bool (*)(Display *, XEvent *, xEvent *)> converters;
Bool (*inputConverter)(Display *, XGenericEventCookie *, xEvent *) = nullptr;
// The XInput extension's major opcode, as the X server numbers it.
constexpr int inputOpcode = 131;
// What the stand-in's own converters hand out: a core event, or the data of
// an XInput2 one, its own copy in each cookie, as the XInput library's, and
// given back as Xlib gives it back, when the toolkit takes the next event.
XEvent arriving{};
XIEnterEvent arrivingInput{};
bool toolkitAsksForInputCrossings = true;
std::map<int, std::pair<int, int>> pointerPlaces;
std::vector<int> masterPointers;
bool rawMotionAsked = false;
// The connection: the handlers read only the number of its last request.
_XDisplay connection{};
Display *const display = &connection;

void giveBackData(XEvent &event) {
    if (event.type == GenericEvent) {
        free(event.xcookie.data);
    }
}

} // namespace

void resetWindowSystem() {
    pointerInside = false;
    wire.clear();
    for (XEvent &event : xlibQueue) {
        giveBackData(event);
    }
    xlibQueue.clear();
    converters.clear();
    inputConverter = nullptr;
    toolkitAsksForInputCrossings = true;
    pointerPlaces.clear();
    masterPointers = {firstMasterPointer};
    rawMotionAsked = false;
    connection.request = 0;
    setMonitors({}, 0, 0, "DP-");
    setRandrVersion(1, 6);
    xineramaHeads.clear();
}

void setPointerInside(bool inside) { pointerInside = inside; }

void placePointer(int pointer, int x, int y) { pointerPlaces[pointer] = {x, y}; }

void setMasterPointers(std::vector<int> pointers) { masterPointers = std::move(pointers); }

void setMonitors(std::vector<Rect> reported, int pointerX, int pointerY, std::string names) {
    monitors = std::move(reported);
    monitorNames = std::move(names);
    pointerRootX = pointerX;
    pointerRootY = pointerY;
}

void setXineramaHeads(std::vector<Rect> heads) { xineramaHeads = std::move(heads); }

void setRandrVersion(int major, int minor) {
    randrMajor = major;
    randrMinor = minor;
}

namespace {

// The XInput library's converter, as the handlers find it: the data of the
// crossing arriving, in the cookie.
Bool convertArrivingCookie(Display *, XGenericEventCookie *cookie, xEvent *) {
    cookie->type = GenericEvent;
    cookie->extension = inputOpcode;
    cookie->evtype = arrivingInput.evtype;
    cookie->serial = arrivingInput.serial;
    cookie->data = malloc(sizeof arrivingInput);
    memcpy(cookie->data, &arrivingInput, sizeof arrivingInput);
    return True;
}

unsigned long serialOf(const ServerCrossing &crossing) {
    return connection.request - (crossing.beforeTheLastRequest ? 1 : 0);
}

void readCore(const ServerCrossing &crossing) {
    arriving = XEvent{};
    arriving.xcrossing.type = crossing.entered ? EnterNotify : LeaveNotify;
    arriving.xcrossing.serial = serialOf(crossing);
    arriving.xcrossing.window = static_cast<Window>(crossing.window);
    arriving.xcrossing.detail = crossing.detail;
    arriving.xcrossing.mode = crossing.mode;
    arriving.xcrossing.x = crossing.x;
    arriving.xcrossing.y = crossing.y;
    XEvent converted = arriving;
    const auto converter = converters.find(arriving.type);
    xEvent wireEvent{};
    wireEvent.u.u.type = static_cast<BYTE>(arriving.type);
    // As Xlib, which queues what a converter keeps.
    if (converter == converters.end() || converter->second(display, &converted, &wireEvent)) {
        xlibQueue.push_back(converted);
    }
}

// As Xlib, which queues a cookie whatever its converter says.
void readCookie() {
    XEvent converted{};
    xEvent wireEvent{};
    (inputConverter != nullptr ? inputConverter
                               : convertArrivingCookie)(display, &converted.xcookie, &wireEvent);
    xlibQueue.push_back(converted);
}

void readInput(const ServerCrossing &crossing) {
    arrivingInput = XIEnterEvent{};
    arrivingInput.evtype = crossing.entered ? XI_Enter : XI_Leave;
    arrivingInput.serial = serialOf(crossing);
    arrivingInput.event = static_cast<Window>(crossing.window);
    arrivingInput.deviceid = crossing.pointer;
    arrivingInput.detail = crossing.detail;
    arrivingInput.mode = crossing.mode;
    arrivingInput.event_x = crossing.x + 0.5;
    arrivingInput.event_y = crossing.y + 0.5;
    readCookie();
}

} // namespace

void readSent() {
    for (; !wire.empty(); wire.pop_front()) {
        readCrossing(wire.front());
    }
}

void sendCrossing(const ServerCrossing &crossing) { wire.push_back(crossing); }

void readRawMotion() {
    if (!rawMotionAsked) {
        return;
    }
    arrivingInput = XIEnterEvent{};
    arrivingInput.evtype = XI_RawMotion;
    arrivingInput.serial = connection.request;
    readCookie();
}

void readCrossing(const ServerCrossing &crossing) {
    if (crossing.xinput) {
        readInput(crossing);
    } else {
        readCore(crossing);
    }
}

void dispatchEvent() {
    giveBackData(xlibQueue.front());
    xlibQueue.pop_front();
}

void setToolkitAsksForInputCrossings(bool asks) { toolkitAsksForInputCrossings = asks; }

std::string queuedForTheToolkit() {
    std::string queued;
    for (const XEvent &event : xlibQueue) {
        if (event.type == GenericEvent) {
            queued += "XInput2\n";
        } else {
            queued += std::string(event.type == EnterNotify ? "EnterNotify" : "LeaveNotify") +
                      " of " + std::to_string(event.xcrossing.window) + " at " +
                      std::to_string(event.xcrossing.x) + ", " + std::to_string(event.xcrossing.y) +
                      "\n";
        }
    }
    return queued;
}

} // namespace standIn

using namespace standIn;

extern "C" {

Display *glXGetCurrentDisplay() { return display; }
GLXDrawable glXGetCurrentDrawable() { return static_cast<GLXDrawable>(currentWindowId()); }
GLXContext glXGetCurrentContext() { return nullptr; }
Bool glXMakeCurrent(Display *, GLXDrawable drawable, GLXContext) {
    record("glXMakeCurrent(%lu)", drawable);
    return True;
}

// The subwindows' parent is the main window, whose own is the root, 0 here.
Status XQueryTree(Display *, Window window, Window *root, Window *parent, Window **children,
                  unsigned int *count) {
    *root = 0;
    *parent = window == mainWindowId ? 0 : mainWindowId;
    *children = nullptr;
    *count = 0;
    return True;
}

// The root window is 0 here, and in its own pixels the pointer is where it
// is on the screen.
Bool XQueryPointer(Display *, Window window, Window *root, Window *child, int *rootX, int *rootY,
                   int *x, int *y, unsigned int *buttons) {
    record("XQueryPointer()");
    *root = *child = 0;
    *rootX = pointerRootX;
    *rootY = pointerRootY;
    *buttons = 0;
    *x = window == 0 ? pointerRootX : pointerInside ? 1 : -1;
    *y = window == 0 ? pointerRootY : pointerInside ? 1 : -1;
    return True;
}

// Xlib's own converter, as the handlers find it before they hook theirs in.
static Bool convertArriving(Display *, XEvent *event, xEvent *) {
    *event = arriving;
    return True;
}

// Each returns the converter it replaced, Xlib's own at first.
Bool (*XESetWireToEvent(Display *, int type,
                        Bool (*converter)(Display *, XEvent *, xEvent *)))(Display *, XEvent *,
                                                                           xEvent *) {
    record("XESetWireToEvent(%d)", type);
    const auto found = converters.find(type);
    const auto replaced = found != converters.end() ? found->second : convertArriving;
    converters[type] = converter;
    return replaced;
}

Bool (*XESetWireToEventCookie(Display *, int extension,
                              Bool (*converter)(Display *, XGenericEventCookie *,
                                                xEvent *)))(Display *, XGenericEventCookie *,
                                                            xEvent *) {
    record("XESetWireToEventCookie(%d)", extension);
    const auto replaced = inputConverter != nullptr ? inputConverter : convertArrivingCookie;
    inputConverter = converter;
    return replaced;
}

// The toolkit's XInput2 build asks for each window's XInput2 crossings as it
// makes it; mask and bits in one block, as the XInput library hands them out.
XIEventMask *XIGetSelectedEvents(Display *, Window, int *count) {
    *count = 0;
    if (!toolkitAsksForInputCrossings) {
        return nullptr;
    }
    struct Selected {
        XIEventMask mask;
        std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits;
    };
    auto *selected = static_cast<Selected *>(calloc(1, sizeof(Selected)));
    XISetMask(selected->bits.data(), XI_Enter);
    XISetMask(selected->bits.data(), XI_Leave);
    selected->mask = {XIAllMasterDevices, static_cast<int>(selected->bits.size()),
                      selected->bits.data()};
    *count = 1;
    return &selected->mask;
}

// The crossings on a window, or the raw motion on the root, 0 here.
int XISelectEvents(Display *, Window window, XIEventMask *masks, int count) {
    const bool allMasters = count == 1 && masks[0].deviceid == XIAllMasterDevices;
    const auto isSet = [&](int type) {
        return masks[0].mask_len > type / 8 && XIMaskIsSet(masks[0].mask, type);
    };
    const char *what = "something else";
    if (allMasters && window != 0 && isSet(XI_Enter) && isSet(XI_Leave)) {
        what = "crossings of all master pointers";
    } else if (allMasters && window == 0) {
        rawMotionAsked = isSet(XI_RawMotion);
        what = rawMotionAsked ? "raw motion of all master pointers" : "nothing";
    }
    record("XISelectEvents(%lu, %s)", window, what);
    ++connection.request;
    return Success;
}

// Each master pointer where it was placed, and the main window as the
// toolkit sized it.
Bool XIQueryPointer(Display *, int pointer, Window, Window *root, Window *child, double *rootX,
                    double *rootY, double *x, double *y, XIButtonState *buttons, XIModifierState *,
                    XIGroupState *) {
    record("XIQueryPointer(%d)", pointer);
    const auto found = pointerPlaces.find(pointer);
    const std::pair<int, int> place =
        found != pointerPlaces.end() ? found->second : std::pair{-1000, -1000};
    *root = *child = 0;
    *x = *rootX = place.first + 0.5;
    *y = *rootY = place.second + 0.5;
    buttons->mask_len = 0;
    buttons->mask = nullptr;
    return True;
}

Status XGetGeometry(Display *, Drawable window, Window *root, int *x, int *y, unsigned int *width,
                    unsigned int *height, unsigned int *border, unsigned int *depth) {
    const Rect geometry = requestedGeometry(static_cast<int>(window));
    *root = 0;
    *x = geometry.x;
    *y = geometry.y;
    *width = static_cast<unsigned int>(geometry.width);
    *height = static_cast<unsigned int>(geometry.height);
    *border = 0;
    *depth = 24;
    return True;
}

XIDeviceInfo *XIQueryDevice(Display *, int, int *count) {
    *count = static_cast<int>(masterPointers.size());
    auto *devices =
        static_cast<XIDeviceInfo *>(calloc(masterPointers.size() + 1, sizeof(XIDeviceInfo)));
    for (size_t index = 0; index < masterPointers.size(); ++index) {
        devices[index].deviceid = masterPointers[index];
        devices[index].use = XIMasterPointer;
    }
    return devices;
}

void XIFreeDeviceInfo(XIDeviceInfo *devices) { free(devices); }

Bool XIGetClientPointer(Display *, Window, int *pointer) {
    record("XIGetClientPointer()");
    *pointer = firstMasterPointer;
    return True;
}

Bool XQueryExtension(Display *, const char *name, int *opcode, int *firstEvent, int *firstError) {
    *opcode = strcmp(name, "XInputExtension") == 0 ? inputOpcode : 0;
    *firstEvent = *firstError = 0;
    return *opcode != 0;
}

// As Xlib's: the queue, then what the X server has sent meanwhile, read now
// and scanned in its turn.
Bool XCheckIfEvent(Display *, XEvent *found, Bool (*predicate)(Display *, XEvent *, XPointer),
                   XPointer argument) {
    size_t scanned = 0;
    for (bool readAgain = true;; readAgain = false) {
        for (; scanned < xlibQueue.size(); ++scanned) {
            XEvent &event = xlibQueue[scanned];
            if (predicate(display, &event, argument)) {
                *found = event;
                xlibQueue.erase(xlibQueue.begin() + static_cast<std::ptrdiff_t>(scanned));
                return True;
            }
        }
        if (!readAgain) {
            return False;
        }
        readSent();
    }
}

Display *XOpenDisplay(const char *name) {
    record("XOpenDisplay(%s)", name ? name : "DISPLAY");
    return display;
}
int XCloseDisplay(Display *) {
    record("XCloseDisplay()");
    return 0;
}
Window XDefaultRootWindow(Display *) { return 0; }

Bool XRRQueryExtension(Display *, int *eventBase, int *errorBase) {
    *eventBase = *errorBase = 0;
    return True;
}

Status XRRQueryVersion(Display *, int *major, int *minor) {
    *major = randrMajor;
    *minor = randrMinor;
    return True;
}

// No window manager has left its check window named on the root.
Atom XInternAtom(Display *, const char *, Bool) { return None; }
int XGetWindowProperty(Display *, Window, Atom, long, long, Bool, Atom, Atom *type, int *format,
                       unsigned long *count, unsigned long *after, unsigned char **data) {
    *type = None;
    *format = 0;
    *count = *after = 0;
    *data = nullptr;
    return BadAtom;
}
Status XGetWindowAttributes(Display *, Window, XWindowAttributes *) { return 0; }
int XDeleteProperty(Display *, Window, Atom) { return 0; }
int XSync(Display *, Bool) { return 0; }

// The handlers that end the program are set; nothing here calls them.
XErrorHandler XSetErrorHandler(XErrorHandler) { return nullptr; }
XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler) { return nullptr; }
int XGetErrorText(Display *, int, char *text, int length) {
    snprintf(text, static_cast<size_t>(length), "stand-in error");
    return 0;
}
int XGetErrorDatabaseText(Display *, const char *, const char *, const char *fallback, char *text,
                          int length) {
    snprintf(text, static_cast<size_t>(length), "%s", fallback);
    return 0;
}

XRRMonitorInfo *XRRGetMonitors(Display *, Window, Bool, int *count) {
    *count = static_cast<int>(monitors.size());
    auto *reported =
        static_cast<XRRMonitorInfo *>(calloc(monitors.size() + 1, sizeof(XRRMonitorInfo)));
    for (size_t index = 0; index < monitors.size(); ++index) {
        reported[index].x = monitors[index].x;
        reported[index].y = monitors[index].y;
        reported[index].width = monitors[index].width;
        reported[index].height = monitors[index].height;
        // The atom is the monitor's number, counted from 1.
        reported[index].name = static_cast<Atom>(index + 1);
    }
    return reported;
}

void XRRFreeMonitors(XRRMonitorInfo *reported) { free(reported); }

Bool XineramaQueryExtension(Display *, int *eventBase, int *errorBase) {
    *eventBase = *errorBase = 0;
    return True;
}

Bool XineramaIsActive(Display *) { return !xineramaHeads.empty(); }

XineramaScreenInfo *XineramaQueryScreens(Display *, int *count) {
    *count = static_cast<int>(xineramaHeads.size());
    auto *heads = static_cast<XineramaScreenInfo *>(
        calloc(xineramaHeads.size() + 1, sizeof(XineramaScreenInfo)));
    for (size_t index = 0; index < xineramaHeads.size(); ++index) {
        heads[index].screen_number = static_cast<int>(index);
        heads[index].x_org = static_cast<short>(xineramaHeads[index].x);
        heads[index].y_org = static_cast<short>(xineramaHeads[index].y);
        heads[index].width = static_cast<short>(xineramaHeads[index].width);
        heads[index].height = static_cast<short>(xineramaHeads[index].height);
    }
    return heads;
}

char *XGetAtomName(Display *, Atom atom) {
    return strdup((monitorNames + std::to_string(atom - 1)).c_str());
}

int XFree(void *data) {
    free(data);
    return 1;
}

// The hints the toolkit sets on a new window: its position and size.
Status XGetWMNormalHints(Display *, Window, XSizeHints *hints, long *supplied) {
    *hints = XSizeHints{};
    hints->flags = USPosition | USSize;
    *supplied = hints->flags;
    return True;
}

void XSetWMNormalHints(Display *, Window window, XSizeHints *hints) {
    record("XSetWMNormalHints(%lu, flags %#lx, minimum %d x %d)", window,
           static_cast<unsigned long>(hints->flags), hints->min_width, hints->min_height);
}

} // extern "C"
