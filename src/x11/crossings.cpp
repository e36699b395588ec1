// The main window's crossings on X, kept from the core and XInput2 events as
// Xlib reads them off the wire, and X's rules for which of them cross the
// outer border and leave the pointer inside.

#include "platform/crossings.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <deque>
#include <vector>

#include "x11/event_reading.h"
#include "x11/main_window.h"
#include "x11/pointer_position.h"
#include "x11/xinput2_handover.h"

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
    // A core crossing with no XInput2 crossing beside it to say which
    // pointers it speaks for.
    bool pointersUnknown;
    std::int16_t x;
    std::int16_t y;
};

constexpr std::uint8_t allPointers = 0;
constexpr int noPointer = -1;

// Everything this file keeps of the main window's crossings, made afresh as
// start-up watches them.
struct Crossings {
    void (*entry)(int) = nullptr;
    // Read but not yet handed to the entry handler, oldest first. The
    // toolkit's own queue holds every event read anyway, so this holds no
    // more than it, however long the program stalls, in a few bytes a
    // crossing; a deque takes from the front and adds at the back in constant
    // time and gives memory back as it empties.
    std::deque<SentCrossing> kept;
    // The pointers inside the main window by their own crossings, by number.
    std::bitset<256> pointersInside;
    // The pointer another program has taken while it was inside, whose
    // crossings the X server may tell nothing more of until the pointer next
    // comes in: followed by its raw motion; noPointer while none is.
    int followed = noPointer;
    // A look at where the followed pointer is has been asked for and not yet
    // taken.
    bool lookQueued = false;
    // The crossing this room hands to the entry handler itself, while it
    // calls it.
    std::optional<Crossing> beingHanded;
};
Crossings crossings;

std::int16_t pixel(double coordinate) { return static_cast<std::int16_t>(std::floor(coordinate)); }

// The XInput2 raw motion of every master pointer, on the root window, which
// the X server sends whoever holds the pointer; asked for while one is
// followed, and no longer after.
void askForRawMotion(bool wanted) {
    std::array<unsigned char, XIMaskLen(XI_RawMotion)> bits{};
    if (wanted) {
        XISetMask(bits.data(), XI_RawMotion);
    }
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
    XISelectEvents(mainWindow().display, XDefaultRootWindow(mainWindow().display), &mask, 1);
}

void lookAtFollowedPointer(int);

// One look at the followed pointer, after the events read with this one.
void queueLook() {
    if (!crossings.lookQueued) {
        crossings.lookQueued = true;
        glutTimerFunc(0, lookAtFollowedPointer, 0);
    }
}

// A pointer newly followed is looked at once too: it may have moved on
// under the grab before the X server had the request for its raw motion,
// and then stopped.
void follow(int pointer) {
    if (pointer == crossings.followed || xinputOpcode() < 0) {
        return;
    }
    if ((pointer == noPointer) != (crossings.followed == noPointer)) {
        askForRawMotion(pointer != noPointer);
    }
    crossings.followed = pointer;
    if (pointer != noPointer) {
        queueLook();
    }
}

void handToEntryHandler(const Crossing &crossing, int state) {
    crossings.beingHanded = crossing;
    crossings.entry(state);
    crossings.beingHanded.reset();
}

// Workaround [X, freeglut 3.2 to 3.8]: a pointer another program takes
// with XIGrabDevice, as a window manager's own resize does, brings the main
// window a grab's leave alone, wherever the pointer goes under the grab and
// wherever it is let go; so after the followed pointer has moved, the room
// looks where it is, and hands the entry handler each change, in or out,
// until the X server tells of the pointer's crossings again.
void lookAtFollowedPointer(int) {
    crossings.lookQueued = false;
    const int pointer = crossings.followed;
    if (pointer == noPointer) {
        return;
    }
    // A pointer the user has removed meanwhile is asked of no more: the X
    // server would refuse it, which ends the program.
    const std::vector<int> pointers = masterPointers();
    const bool removed = std::find(pointers.begin(), pointers.end(), pointer) == pointers.end();
    if (removed) {
        follow(noPointer);
    }
    const PointerPlace place = removed ? PointerPlace{false, -1, -1} : placeOfPointer(pointer);
    const auto number = static_cast<std::size_t>(pointer);
    if (place.inside == crossings.pointersInside[number]) {
        return;
    }
    crossings.pointersInside[number] = place.inside;
    handToEntryHandler({crossings.pointersInside.any(), static_cast<std::int16_t>(place.x),
                        static_cast<std::int16_t>(place.y)},
                       place.inside ? GLUT_ENTERED : GLUT_LEFT);
}

void keepCore(const XEvent &event) {
    const XCrossingEvent &crossing = event.xcrossing;
    crossings.kept.push_back(
        {event.type == EnterNotify, crossing.detail == NotifyInferior,
         crossing.mode != NotifyNormal, allPointers, sentBeforeXInput2Crossings(event),
         static_cast<std::int16_t>(crossing.x), static_cast<std::int16_t>(crossing.y)});
}

// Passed on as Xlib reads each event, its connection locked: a look at the
// followed pointer is only queued, through a timer, which the toolkit runs
// after the events it has read.
void keepXInput(const XGenericEventCookie &cookie) {
    if (cookie.evtype == XI_RawMotion) {
        if (crossings.followed != noPointer) {
            queueLook();
        }
        return;
    }
    if (cookie.evtype != XI_Enter && cookie.evtype != XI_Leave) {
        return;
    }
    const auto &crossing = *static_cast<const XIEnterEvent *>(cookie.data);
    if (crossing.event == mainWindow().window) {
        crossings.kept.push_back({cookie.evtype == XI_Enter, crossing.detail == XINotifyInferior,
                                  crossing.mode != XINotifyNormal,
                                  static_cast<std::uint8_t>(crossing.deviceid), false,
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

// A pointer that another program takes while it is inside is followed from
// then on; any other crossing of it, or a core one, which speaks for every
// pointer, ends the following.
void followIfTaken(const SentCrossing &crossing, bool inside) {
    if (crossing.byGrab && !crossing.entered && inside) {
        const int pointer = crossing.pointer == allPointers ? clientPointer() : crossing.pointer;
        follow(pointer > allPointers ? pointer : noPointer);
    } else if (crossing.pointer == allPointers || crossing.pointer == crossings.followed) {
        follow(noPointer);
    }
}

// Workaround [X, freeglut 3.2 to 3.8 built without XInput2]: a core
// crossing sent before the room asked for the XInput2 ones, as the main
// window appears around the pointers, says that some are in but not which:
// the X server is asked.
void markPointersInside() {
    for (const int pointer : masterPointers()) {
        if (pointer > allPointers && pointer < static_cast<int>(crossings.pointersInside.size())) {
            crossings.pointersInside[static_cast<std::size_t>(pointer)] =
                placeOfPointer(pointer).inside;
        }
    }
}

// Whether any pointer is inside once the one that crossed is where it now
// is: a crossing for all pointers speaks for them all, one of a single
// pointer for that one alone, which is all a second pointer brings while
// another is in.
bool anyPointerInside(const SentCrossing &crossing) {
    const bool here = crossing.byGrab ? liesInside(crossing) : crossing.entered;
    followIfTaken(crossing, here);
    if (crossing.pointer == allPointers) {
        if (!here) {
            crossings.pointersInside.reset();
        } else if (crossing.pointersUnknown) {
            markPointersInside();
        }
        return here;
    }
    crossings.pointersInside[crossing.pointer] = here;
    return crossings.pointersInside.any();
}

} // namespace

// The toolkit on X calls the entry handler for every crossing the X server
// sends it, the XInput2 ones too where it is built without XInput2, as this
// room has them sent and handed over; this room calls it itself only for a
// pointer it follows out of another program's hold.
void watchCrossings(void (*entry)(int)) {
    crossings = Crossings{};
    crossings.entry = entry;
    listenToEvents({.crossing = keepCore, .xinputEvent = keepXInput});
    startXInput2Handover();
    // Those kept already came before the handover's request, if any.
    for (SentCrossing &crossing : crossings.kept) {
        crossing.pointersUnknown = crossing.pointer == allPointers && handingOverXInput2Crossings();
    }
}

// Workaround [X, freeglut 3.2 to 3.8]: the toolkit calls its entry handler
// once for each crossing of either kind, core and XInput2, in the order they
// were read, so the calls and the kept crossings pair off in turn, and older
// ones of the other kind, whose calls never came, are dropped, so that a
// pairing that has slipped mends itself. Under Xwayland the X pointer may
// not be where the user's is, which the kept crossings' own positions do not
// depend on.
std::optional<Crossing> takeCrossing(bool entered) {
    if (crossings.beingHanded) {
        return crossings.beingHanded->inside == entered ? crossings.beingHanded : std::nullopt;
    }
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
