#pragma once

#include <cstdint>
#include <optional>

// The main window's crossings as the window system reported them, each kept
// from the moment the toolkit read it: where the pointer is by the time a
// handler runs may already be elsewhere, or, under Xwayland, not where the
// user's pointer is at all.

struct Crossing {
    bool entered;
    // Between the frame and a subwindow, not across the outer border.
    bool inferior;
    // Made by a pointer grab starting or ending, not by the pointer moving.
    bool byGrab;
    // The pointer that crossed, by number below 256, where the window system
    // tells each pointer's crossings apart (X's master pointers, through
    // XInput2); allPointers for a crossing that speaks for them all, sent only
    // as the first pointer comes in and as the last goes out.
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

// The crossing the toolkit is calling the entry handler for, entered or
// left as the toolkit says; nothing where it is none to report. On X the
// toolkit calls its entry handler once for each crossing of either kind,
// core and XInput2, in the order they were read, so the calls and the kept
// crossings pair off in turn, and older ones of the other kind, whose calls
// never came, are dropped, so that a pairing that has slipped mends itself.
std::optional<Crossing> takeCrossing(bool entered);
