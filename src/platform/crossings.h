#pragma once

#include <cstdint>
#include <optional>

// The main window's crossings of its outer border as the window system
// reported them, each kept from the moment it was read: by the time a
// handler runs the pointer may be elsewhere, or the window system may not
// know where the user's pointer is at all. Each platform's crossings.cpp
// says how its toolkit's calls and its crossings meet.

struct Crossing {
    bool entered;
    // Between the frame and a subwindow, not across the outer border.
    bool inferior;
    // Made by the pointer being taken by a program or given back (a grab),
    // not by the pointer moving.
    bool byGrab;
    // The pointer that crossed, by number below 256, where the window system
    // tells several pointers' crossings apart; allPointers for a crossing that
    // speaks for them all, which comes only as the first pointer comes in and
    // as the last goes out.
    std::uint8_t pointer;
    // Where the pointer was, in the window's own pixels.
    std::int16_t x;
    std::int16_t y;
};

// Starts keeping the crossings of the current window, the main one, those
// the toolkit has read already included. `entry` is the main window's entry
// handler, which a platform whose toolkit makes no call for some crossings
// calls itself for those.
void watchCrossings(void (*entry)(int state));

inline constexpr std::uint8_t allPointers = 0;

// The crossing the entry handler is being called for, entered or left as the
// call says; nothing where the call has none to report.
std::optional<Crossing> takeCrossing(bool entered);
