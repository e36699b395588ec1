// The window system's failures on X: X errors and a lost connection, and the
// main window destroyed by another program, each ending the program with its
// status; and a subwindow destroyed by another program, which does not.
//
// Workaround [X, freeglut 3.2 to 3.8]: the toolkit takes no notice of its main window
// destroyed by another program, and would wait for ever with no window; and
// at its exit it destroys a subwindow another program destroyed already,
// which X refuses.
//
// Workaround [X, freeglut 3.2 to 3.8, Mesa 22]: after each repaint the toolkit makes
// current again the window that was current before it, which a subwindow's
// handlers and the main window's layout leave a subwindow. Made current once
// another program has destroyed it, Mesa asks the X server for its size, and
// the refusal would end the program.

#include "platform/failures.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "x11/event_reading.h"
#include "x11/main_window.h"

namespace {

// Everything this file keeps of the program's endings.
struct Failures {
    int (*endingStatus)() = nullptr;
    void (*endProgram)() = nullptr;
    Atom protocols = None;
    Atom deleteWindow = None;
    // The program is ending, or the window manager has asked the toolkit to
    // close the window: either way the toolkit destroys it itself.
    bool ending = false;
};
Failures failures;

void makeMainWindowCurrent(int) { glutSetWindow(mainWindow().number); }

// Passed on as Xlib reads each event off the wire, its connection locked:
// nothing of the toolkit's or GL's may run here, so the program ends at once.
// For a subwindow unmapped or destroyed, the main window is made current
// through a timer, which only queues a call and reads no connection: the
// toolkit runs due timers after the events it has read and before the
// repaints they bring. A destroyed subwindow is unmapped first, and its
// UnmapNotify comes before the main window's exposure where it was, so it is
// read no later than that; its DestroyNotify may come in a later read.
void noteStructure(const XEvent &event) {
    if (failures.ending) {
        return;
    }
    switch (event.type) {
    case DestroyNotify:
        if (event.xdestroywindow.window == mainWindow().window) {
            failures.endProgram();
        } else {
            glutTimerFunc(0, makeMainWindowCurrent, 0);
        }
        break;
    case UnmapNotify:
        if (event.xunmap.window != mainWindow().window) {
            glutTimerFunc(0, makeMainWindowCurrent, 0);
        }
        break;
    case ClientMessage:
        if (event.xclient.message_type == failures.protocols && event.xclient.format == 32 &&
            static_cast<Atom>(event.xclient.data.l[0]) == failures.deleteWindow) {
            failures.ending = true;
        }
        break;
    }
}

// Once the program is ending, or the window manager has asked to close the
// window, every X error passes unreported, whichever request it refuses:
// the one expected is the toolkit destroying a subwindow that another
// program destroyed already, and the ending keeps its own status.
int endOnError(Display *display, XErrorEvent *error) {
    if (failures.ending) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char number[16];
    snprintf(number, sizeof number, "%d", error->request_code);
    char request[256];
    XGetErrorDatabaseText(display, "XRequest", number, "", request, sizeof request);
    fprintf(stderr,
            "X Error of failed request:  %s\n"
            "  Major opcode of failed request:  %d (%s)\n"
            "  Resource id in failed request:  0x%lx\n"
            "  Serial number of failed request:  %lu\n",
            text, error->request_code, request, error->resourceid, error->serial);
    _exit(failures.endingStatus());
}

int endOnLostConnection(Display *display) {
    fprintf(stderr, "X connection to %s broken (explicit kill or server shutdown).\n",
            DisplayString(display));
    _exit(failures.endingStatus());
}

} // namespace

void endOnWindowSystemFailures(int (*status)()) {
    failures.endingStatus = status;
    XSetErrorHandler(endOnError);
    XSetIOErrorHandler(endOnLostConnection);
}

void endWhenDestroyed(void (*end)()) {
    Display *display = mainWindow().display;
    if (display == nullptr) {
        return;
    }
    failures.endProgram = end;
    failures.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    failures.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    failures.ending = false;
    listenToEvents({.structure = noteStructure});
    // Run before the toolkit's own clean-up at exit, registered earlier.
    atexit([] { failures.ending = true; });
}
