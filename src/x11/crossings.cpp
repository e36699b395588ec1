#include "x11/crossings.h"

#include <array>

#include <GL/glx.h>
// Last: Xlib's internal header, for the event converters, defines min and max.
#include <X11/Xlibint.h>

namespace {

// Read but not yet taken by the handler: what the toolkit has still to
// dispatch, and what it has dispatched since the handler last ran. Should the
// program stall through more crossings than this, the oldest are let go.
std::array<Crossing, 256> kept;
int first = 0;
int count = 0;

Window watched = 0;
Bool (*convertEnter)(Display *, XEvent *, xEvent *) = nullptr;
Bool (*convertLeave)(Display *, XEvent *, xEvent *) = nullptr;

bool isWatchedCrossing(const XEvent &event) {
    return (event.type == EnterNotify || event.type == LeaveNotify) &&
           event.xcrossing.window == watched;
}

void keep(const XCrossingEvent &event) {
    if (count == static_cast<int>(kept.size())) {
        first = (first + 1) % static_cast<int>(kept.size());
        --count;
    }
    kept[static_cast<size_t>((first + count) % static_cast<int>(kept.size()))] = {
        event.type == EnterNotify, event.detail == NotifyInferior, event.mode != NotifyNormal};
    ++count;
}

// Called by Xlib, its connection locked, as it reads each crossing off the
// wire: the event is converted as before, then kept.
Bool convertAndKeep(Display *display, XEvent *event, xEvent *wire) {
    Bool (*convert)(Display *, XEvent *, xEvent *) =
        (wire->u.u.type & 0x7f) == EnterNotify ? convertEnter : convertLeave;
    const Bool queued = convert(display, event, wire);
    if (queued && isWatchedCrossing(*event)) {
        keep(event->xcrossing);
    }
    return queued;
}

Bool countWatched(Display *, XEvent *event, XPointer found) {
    if (isWatchedCrossing(*event)) {
        ++*reinterpret_cast<int *>(found);
    }
    return False;
}

// The crossings in the toolkit's queue, which it has read and not taken yet.
int queuedCrossings(Display *display) {
    int found = 0;
    XEvent unused;
    XCheckIfEvent(display, &unused, countWatched, reinterpret_cast<XPointer>(&found));
    return found;
}

Bool keepQueued(Display *, XEvent *event, XPointer) {
    if (isWatchedCrossing(*event)) {
        keep(event->xcrossing);
    }
    return False;
}

} // namespace

void watchCrossings() {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return;
    }
    watched = glXGetCurrentDrawable();
    XEvent unused;
    XCheckIfEvent(display, &unused, keepQueued, nullptr);
    convertEnter = XESetWireToEvent(display, EnterNotify, convertAndKeep);
    convertLeave = XESetWireToEvent(display, LeaveNotify, convertAndKeep);
}

int handledCrossings() {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr || watched == 0) {
        return 0;
    }
    const int handled = count - queuedCrossings(display);
    return handled > 0 ? handled : 0;
}

Crossing takeCrossing() {
    const Crossing crossing = kept[static_cast<size_t>(first)];
    first = (first + 1) % static_cast<int>(kept.size());
    --count;
    return crossing;
}
