#pragma once

// The stand-in's X side, for X's room: Xlib, GLX and the X extensions the
// room calls, with an X server that sends crossings and reports monitors as
// a test sets them.

#include <string>
#include <vector>

#include "stand_in/toolkit_stand_in.h"

namespace standIn {

// The X server's own master pointer, and a second one a user added.
inline constexpr int firstMasterPointer = 2;
inline constexpr int secondMasterPointer = 10;

// The RandR version the X server answers with: 1.6 unless set.
void setRandrVersion(int major, int minor);

// Where the window system finds the pointer: inside the current window or not.
void setPointerInside(bool inside);

// A crossing of a window, the main one unless set, as the X server reports
// it: a core EnterNotify or LeaveNotify, or the XInput2 XI_Enter or
// XI_Leave, with its detail and mode (the two kinds number them alike), where
// the pointer was, in the window's own pixels, and for XInput2 the master
// pointer that crossed.
struct ServerCrossing {
    bool entered;
    int detail;
    int mode;
    bool xinput = false;
    int x = 10;
    int y = 10;
    int window = mainWindowId;
    int pointer = firstMasterPointer;
    // Sent before the last of the toolkit's requests reached the X server,
    // which numbers each event by the last request it had.
    bool beforeTheLastRequest = false;
};

// Whether the toolkit asks for the XInput2 crossings of each window it
// makes, as its XInput2 build does: so unless set.
void setToolkitAsksForInputCrossings(bool asks);

// Where the X server has a master pointer, in the main window's own pixels:
// far outside it unless set.
void placePointer(int pointer, int x, int y);

// The master pointers the X server has: the first alone unless set.
void setMasterPointers(std::vector<int> pointers);

// The X server sends the raw motion of a pointer, to a connection that asked
// for it on the root window, and the toolkit's connection reads it.
void readRawMotion();

// The events queued for the toolkit, oldest first, a line each: a core
// crossing as "EnterNotify of W at X, Y", an XInput2 event as "XInput2".
std::string queuedForTheToolkit();

// The X server sends the crossing; it waits unread on the wire until the
// toolkit's connection reads, as it does whenever it scans its queue.
void sendCrossing(const ServerCrossing &crossing);

// The toolkit's connection reads everything sent, into its queue.
void readSent();

// The X server sends the crossing and the toolkit's connection reads it into
// its queue at once, through the converters of its kind.
void readCrossing(const ServerCrossing &crossing);

// The toolkit takes the oldest event off its queue, to dispatch it.
void dispatchEvent();

// The monitors the window system reports, none unless set, and where on the
// screen the pointer is; each is named for its number after `names`.
void setMonitors(std::vector<Rect> monitors, int pointerX, int pointerY, std::string names = "DP-");

// The heads Xinerama reports; none, and Xinerama not active, unless set.
void setXineramaHeads(std::vector<Rect> heads);

} // namespace standIn
