// A window manager that has gone, and the leftovers it left on the root.

#include "x11/window_manager_check.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool badWindow = false;

int noteBadWindow(Display *, XErrorEvent *error) {
    badWindow = badWindow || error->error_code == BadWindow;
    return 0;
}

// The window the property names, or 0 where it names none.
Window namedWindow(Display *display, Window root, Atom check) {
    Atom type;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char *data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        named = static_cast<Window>(*reinterpret_cast<const long *>(data));
    }
    XFree(data);
    return named;
}

} // namespace

void forgetDeadWindowManager(Display *display) {
    if (display == nullptr) {
        return;
    }
    const Window root = XDefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Window named = check == None ? 0 : namedWindow(display, root, check);
    if (named != 0) {
        const XErrorHandler previous = XSetErrorHandler(noteBadWindow);
        badWindow = false;
        XWindowAttributes attributes;
        XGetWindowAttributes(display, named, &attributes);
        XSync(display, False);
        XSetErrorHandler(previous);
        if (badWindow) {
            XDeleteProperty(display, root, check);
            // Gone before the toolkit looks, on its own connection.
            XSync(display, False);
        }
    }
}
