// The main window's crossings on X, kept from the core and XInput2 events as
// Xlib reads them off the wire, and X's rules for which of them cross the
// outer border and leave the pointer inside.

#include "platform/crossings.h"

#include <GL/freeglut.h>

#include <bitset>
#include <cmath>
#include <deque>

#include "x11/main_window.h"
#include "x11/wire_events.h"

#include <X11/extensions/XInput2.h>

namespace {

// A crossing as the X server sent it, before X's rules have read it.
struct SentCrossing {
    bool entered;
    // Between the frame and a subwindow, not across the outer border.
    bool betweenFrameAndSubwindow;
    // Made by the pointer being taken by a program or given back (a grab),
    // not by the pointer moving.
    bool byGrab;
    // The pointer that crossed, by number below 256, as XInput2 tells several
    // pointers' crossings apart; allPointers for a core crossing, which
    // speaks for them all and comes only as the first pointer comes in and
    // as the last goes out.
    std::uint8_t pointer;
    std::int16_t x;
    std::int16_t y;
};

constexpr std::uint8_t allPointers = 0;

// Everything this file keeps of the main window's crossings, made afresh as
// start-up watches them.
struct Crossings {
    Window watched = 0;
    // Read but not yet handed to the entry handler, oldest first. The
    // toolkit's own queue holds every event read anyway, so this holds no
    // more than it, however long the program stalls, in a few bytes a
    // crossing; a deque takes from the front and adds at the back in constant
    // time and gives memory back as it empties.
    std::deque<SentCrossing> kept;
    // The pointers inside the main window by their own crossings, by number.
    std::bitset<256> pointersInside;
};
Crossings crossings;

std::int16_t pixel(double coordinate) { return static_cast<std::int16_t>(std::floor(coordinate)); }

void keepCore(const XEvent &event) {
    const XCrossingEvent &crossing = event.xcrossing;
    if (crossing.window == crossings.watched) {
        crossings.kept.push_back({event.type == EnterNotify, crossing.detail == NotifyInferior,
                                  crossing.mode != NotifyNormal, allPointers,
                                  static_cast<std::int16_t>(crossing.x),
                                  static_cast<std::int16_t>(crossing.y)});
    }
}

void keepInput(const XGenericEventCookie &cookie) {
    if (cookie.evtype != XI_Enter && cookie.evtype != XI_Leave) {
        return;
    }
    const auto &crossing = *static_cast<const XIEnterEvent *>(cookie.data);
    if (crossing.event == crossings.watched) {
        crossings.kept.push_back({cookie.evtype == XI_Enter, crossing.detail == XINotifyInferior,
                                  crossing.mode != XINotifyNormal,
                                  static_cast<std::uint8_t>(crossing.deviceid),
                                  pixel(crossing.event_x), pixel(crossing.event_y)});
    }
}

// Whether a crossing's own position lies inside the window it crossed, the
// current one: a grab's crossings move no pointer, so where it was then
// decides, not where it is by the time the handler runs.
bool liesInside(const SentCrossing &crossing) {
    return crossing.x >= 0 && crossing.y >= 0 && crossing.x < glutGet(GLUT_WINDOW_WIDTH) &&
           crossing.y < glutGet(GLUT_WINDOW_HEIGHT);
}

// Whether any pointer is inside once the one that crossed is where it now
// is: a crossing for all pointers speaks for them all, one of a single
// pointer for that one alone, which is all a second pointer brings while
// another is in.
bool anyPointerInside(const SentCrossing &crossing) {
    const bool here = crossing.byGrab ? liesInside(crossing) : crossing.entered;
    if (crossing.pointer == allPointers) {
        if (!here) {
            crossings.pointersInside.reset();
        }
        return here;
    }
    crossings.pointersInside[crossing.pointer] = here;
    return crossings.pointersInside.any();
}

} // namespace

// The toolkit on X calls the entry handler for every crossing the X server
// sends it, the XInput2 ones too where it is built without XInput, as this
// room has them sent and handed on; so this room never calls it.
void watchCrossings(void (*)(int)) {
    crossings = Crossings{};
    crossings.watched = windowOfCurrentContext();
    hearWireEvents({keepCore, keepInput});
    selectInputCrossings();
}

// Workaround [X, freeglut 3.2 to 3.8]: the toolkit calls its entry handler once for
// each crossing of either kind, core and XInput2, in the order they were
// read, so the calls and the kept crossings pair off in turn, and older ones
// of the other kind, whose calls never came, are dropped, so that a pairing
// that has slipped mends itself. Under Xwayland the X pointer may not be
// where the user's is, which the kept crossings' own positions do not depend
// on.
std::optional<Crossing> takeCrossing(bool entered) {
    while (!crossings.kept.empty()) {
        const SentCrossing crossing = crossings.kept.front();
        crossings.kept.pop_front();
        if (crossing.entered == entered) {
            if (crossing.betweenFrameAndSubwindow) {
                return std::nullopt;
            }
            return Crossing{anyPointerInside(crossing), crossing.x, crossing.y};
        }
    }
    return std::nullopt;
}
