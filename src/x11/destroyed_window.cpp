// The main window destroyed by another program, and whether the toolkit is
// tearing its windows down itself.

#include "x11/destroyed_window.h"
#include "platform/failures.h"

#include <GL/glx.h>
#include <stdlib.h>
// Last: Xlib's internal header, for the event converters, defines min and max.
#include <X11/Xlibint.h>

namespace {

Window watched = 0;
void (*endProgram)() = nullptr;
Atom protocols = None;
Atom deleteWindow = None;
// The program is ending, or the window manager has asked the toolkit to close
// the window: either way the toolkit destroys it itself.
bool ending = false;
Bool (*convertDestroyed)(Display *, XEvent *, xEvent *) = nullptr;
Bool (*convertMessage)(Display *, XEvent *, xEvent *) = nullptr;

// Called by Xlib as it reads each event off the wire, its connection locked:
// nothing of the toolkit's or GL's may run here, so the program ends at once.
Bool convertAndEndIfDestroyed(Display *display, XEvent *event, xEvent *wire) {
    const Bool queued = convertDestroyed(display, event, wire);
    if (queued && event->xdestroywindow.window == watched && !ending) {
        endProgram();
    }
    return queued;
}

Bool convertAndNoteClosing(Display *display, XEvent *event, xEvent *wire) {
    const Bool queued = convertMessage(display, event, wire);
    const XClientMessageEvent &message = event->xclient;
    if (queued && message.window == watched && message.message_type == protocols &&
        message.format == 32 && static_cast<Atom>(message.data.l[0]) == deleteWindow) {
        ending = true;
    }
    return queued;
}

} // namespace

bool toolkitIsEnding() { return ending; }

void endWhenDestroyed(void (*end)()) {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return;
    }
    watched = glXGetCurrentDrawable();
    endProgram = end;
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    convertDestroyed = XESetWireToEvent(display, DestroyNotify, convertAndEndIfDestroyed);
    convertMessage = XESetWireToEvent(display, ClientMessage, convertAndNoteClosing);
    // Run before the toolkit's own clean-up at exit, registered earlier.
    atexit([] { ending = true; });
}
