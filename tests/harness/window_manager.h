#pragma once

// Real window managers on the private X server, and what a user asks of them
// through the EWMH: an interactive resize from a corner, maximize,
// fullscreen, iconify and restore, close.

#include <X11/Xlib.h>

#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "rect.h"

namespace windowManager {

struct Manager {
    std::string name;
    // The command line, before the display is named in DISPLAY.
    std::vector<std::string> command;
    // Tiling managers place and size windows themselves.
    bool tiling;
};

inline void PrintTo(const Manager &manager, std::ostream *out) { *out << manager.name; }

// The managers the suite runs under.
const std::vector<Manager> &managers();

// Starts the manager on the private X server and waits until it says it is
// managing (EWMH's _NET_SUPPORTING_WM_CHECK on the root); false if it does
// not within the suite's patience. It ends with its X server at the latest.
bool start(const Manager &manager);

// Ends the manager that start() began, with all it started.
void stop();

// The client's frame as the manager reports it: left, right, top, bottom.
struct Extents {
    int left;
    int right;
    int top;
    int bottom;
};
Extents frameExtents(Window client);

// Where the client's area is on the screen.
Rect onScreen(Window client);

// Drags the client's bottom-right corner by (dx, dy) as a user does: button 1
// held, the manager asked for an interactive resize from that corner, the
// pointer moved in steps of `pixelsAStep` at most, the button released once
// the window has reached the size the pointer asks for, or `minimum`.
void dragCorner(Window client, int dx, int dy, const Rect &minimum, int pixelsAStep = 4);

// A manager or compositor follows the pointer of a drag once it has taken it,
// seen when the window's size changes from `from`; a move made before then
// is lost. Makes `begin`, then `nudge` while it waits a couple of seconds for
// the size to change, and `undo` where it did not, until it does; whether it
// did within the suite's patience.
bool dragTaken(Window window, const Rect &from, const std::function<void()> &begin,
               const std::function<void()> &nudge, const std::function<void()> &undo);

// A window property of 32-bit items, or none.
std::vector<long> property(Window window, const char *name, Atom type);

enum class State { maximized, fullScreen };
void setState(Window client, State state, bool on);

void iconify(Window client);
// Asks the manager to show the client again and give it the focus.
void activate(Window client);
// The manager's own close, as for its close button.
void close(Window client);

} // namespace windowManager
