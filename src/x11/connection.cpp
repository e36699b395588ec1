// The program's hold on X: its own connection, held while the toolkit opens
// its.

#include "x11/own_connection.h"

#include <string.h>

#include "platform/connection.h"
#include "x11/window_manager_check.h"

namespace {

Display *held = nullptr;

// The display the toolkit will open: the one named after the last -display,
// or DISPLAY's (null). Read before the toolkit takes its options off the line.
const char *displayNameOf(int argc, char **argv) {
    const char *name = nullptr;
    for (int index = 1; index + 1 < argc; ++index) {
        if (strcmp(argv[index], "-display") == 0) {
            name = argv[++index];
        }
    }
    return name;
}

} // namespace

Display *ownConnection() { return held; }

void holdWindowSystem(int argc, char **argv) {
    held = XOpenDisplay(displayNameOf(argc, argv));
    forgetDeadWindowManager(held);
}

void releaseWindowSystem() {
    if (held != nullptr) {
        XCloseDisplay(held);
        held = nullptr;
    }
}
