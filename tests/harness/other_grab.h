#pragma once

// Another program holding the pointer, as a window manager does for its own
// move or resize: a connection of its own, with a small window of its own
// far from the program's, grabbing the pointer through XInput2's
// XIGrabDevice or the core XGrabPointer, and letting it go when told or at
// the end.

#include <X11/Xlib.h>

#include <ostream>

enum class GrabKind { xinput2, core };

inline void PrintTo(GrabKind kind, std::ostream *out) {
    *out << (kind == GrabKind::xinput2 ? "XIGrabDevice" : "XGrabPointer");
}

class OtherGrab {
  public:
    // Takes the pointer at once, and waits for the X server to have granted
    // it.
    explicit OtherGrab(GrabKind kind);
    ~OtherGrab();
    OtherGrab(const OtherGrab &) = delete;
    OtherGrab &operator=(const OtherGrab &) = delete;

    // Lets the pointer go, and waits for the X server to have done it.
    void release();

  private:
    GrabKind kind_;
    Display *display_ = nullptr;
    Window window_ = 0;
    bool held_ = false;
};
