// The program's own X connection, held while the toolkit opens its.

#include "x11/own_connection.h"

Display *openOwnConnection(const char *displayName) { return XOpenDisplay(displayName); }

void closeOwnConnection(Display *display) {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}
