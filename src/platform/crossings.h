#pragma once

#include <cstdint>
#include <optional>

// The main window's crossings of its outer border, each as the window system
// says it left the pointer: inside the main window or not. The platform's
// room works that out from whatever its window system tells, kept from the
// moment it was told, so that by the time a handler runs the pointer may be
// elsewhere. A move between the frame and a subwindow is no crossing; each
// platform's crossings.cpp says how its toolkit's calls and its crossings
// meet.

struct Crossing {
    bool inside;
    // Where the pointer was, in the main window's own pixels.
    std::int16_t x;
    std::int16_t y;
};

// Starts keeping the crossings of the current window, the main one, those
// the toolkit has read already included. `entry` is the main window's entry
// handler, which a platform whose toolkit makes no call for some crossings
// calls itself for those.
void watchCrossings(void (*entry)(int state));

// The crossing the entry handler is being called for, entered or left as the
// call says; nothing where the call has none to report. A crossing kept for
// a call that never came is dropped at the next call of the other kind.
std::optional<Crossing> takeCrossing(bool entered);
