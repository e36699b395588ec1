// Another program's grab of the pointer, on a connection of its own.

#include "harness/other_grab.h"

#include <X11/extensions/XInput2.h>

#include <stdexcept>
#include <string>

#include "harness/virtual_screen.h"

// Opens a second connection to the suite's X server, maps a small window there and grabs the
// pointer on it, through XInput2 or the core protocol as the kind says. Mapping, grabbing and
// releasing are each followed by XSync, so the server has handled them before the caller goes on.
// held_ is set only once the grab has succeeded, and release() looks at it, so the destructor may
// follow an explicit release.
OtherGrab::OtherGrab(GrabKind kind) : kind_(kind) {
    display_ = XOpenDisplay(DisplayString(virtualScreen::connection()));
    if (display_ == nullptr) {
        throw std::runtime_error("the other program could not reach the X server");
    }
    // Kept off the window manager's hands, so that it is viewable at once.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 4, 4, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display_, window_);
    XSync(display_, False);
    int status = GrabSuccess;
    if (kind_ == GrabKind::xinput2) {
        int pointer = 0;
        XIGetClientPointer(display_, None, &pointer);
        unsigned char bits[XIMaskLen(XI_Motion)] = {};
        XISetMask(bits, XI_Motion);
        XIEventMask mask{pointer, sizeof bits, bits};
        status = XIGrabDevice(display_, pointer, window_, CurrentTime, None, XIGrabModeAsync,
                              XIGrabModeAsync, False, &mask);
    } else {
        status = XGrabPointer(display_, window_, False, PointerMotionMask, GrabModeAsync,
                              GrabModeAsync, None, None, CurrentTime);
    }
    XSync(display_, False);
    if (status != GrabSuccess) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        XCloseDisplay(display_);
        throw std::runtime_error("the other program's grab was refused: " + std::to_string(status));
    }
    held_ = true;
}

OtherGrab::~OtherGrab() {
    release();
    XCloseDisplay(display_);
}

void OtherGrab::release() {
    if (!held_) {
        return;
    }
    if (kind_ == GrabKind::xinput2) {
        int pointer = 0;
        // The pointer device is looked up again, as in the constructor, since it is not kept.
        XIGetClientPointer(display_, None, &pointer);
        XIUngrabDevice(display_, pointer, CurrentTime);
    } else {
        XUngrabPointer(display_, CurrentTime);
    }
    XSync(display_, False);
    held_ = false;
}
