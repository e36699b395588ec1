// The least that any X client printing quillmere's drag report can cost: the
// same three windows, titled and placed as quillmere's, painted in the same
// backgrounds by the X server itself, and for every motion with a button held
// the same line, label and message, in one print call, as for a press of the
// left button. No toolkit, no GL.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <unistd.h>

#include "expected_layout.h"
#include "expected_report.h"
#include "expected_windows.h"

namespace {

Window create(Display *display, Window parent, const Rect &area, unsigned long background) {
    const Window window =
        XCreateSimpleWindow(display, parent, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), 0, 0, background);
    XSelectInput(display, window, ButtonMotionMask | ButtonPressMask | ButtonReleaseMask);
    return window;
}

} // namespace

int main() {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fprintf(stderr, "plain_xlib: cannot open the display\n");
        return 3;
    }
    // On a terminal every print shows at once, elsewhere every line, as
    // quillmere does it.
    setvbuf(stdout, nullptr, isatty(1) ? _IONBF : _IOLBF, 0);
    const Window main = create(display, DefaultRootWindow(display), startUpMainWindow,
                               expectedWindows[0].background);
    const Window windows[] = {
        main,
        create(display, main, startUpSubWindow1, expectedWindows[1].background),
        create(display, main, startUpSubWindow2, expectedWindows[2].background),
    };
    XStoreName(display, windows[0], "Quillmere");
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    XSetWMNormalHints(display, windows[0], &hints);
    XMapSubwindows(display, windows[0]);
    XMapWindow(display, windows[0]);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        for (int index = 0; index < 3; ++index) {
            if (event.type == MotionNotify && event.xmotion.window == windows[index]) {
                printf(dragLineFormat, expectedWindows[index].label, event.xmotion.x,
                       event.xmotion.y);
            }
            if (event.type == ButtonPress && event.xbutton.button == Button1 &&
                event.xbutton.window == windows[index]) {
                fputs(buttonLine(expectedWindows[index].label, Button1, true).c_str(), stdout);
            }
        }
    }
}
