// X errors and a lost connection, each ending the program with its status.

#include "platform/failures.h"

#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

#include "x11/destroyed_window.h"

namespace {

int (*endingStatus)() = nullptr;

// Once the program is ending, an error is the toolkit destroying a window
// that another program destroyed already, a subwindow: the ending keeps its
// own status.
int endOnError(Display *display, XErrorEvent *error) {
    if (toolkitIsEnding()) {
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
    _exit(endingStatus());
}

int endOnLostConnection(Display *display) {
    fprintf(stderr, "X connection to %s broken (explicit kill or server shutdown).\n",
            DisplayString(display));
    _exit(endingStatus());
}

} // namespace

void endOnWindowSystemFailures(int (*status)()) {
    endingStatus = status;
    XSetErrorHandler(endOnError);
    XSetIOErrorHandler(endOnLostConnection);
}
