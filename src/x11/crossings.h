#pragma once

#include <cstdint>
#include <optional>

// The main window's crossings as the X server reported them, each kept from
// the moment the toolkit's connection reads it: where the pointer is by the
// time a handler runs may already be elsewhere, or, under Xwayland, not
// where the user's pointer is at all.

struct Crossing {
    bool entered;
    // Between the frame and a subwindow, not across the outer border.
    bool inferior;
    // Made by a pointer grab starting or ending, not by the pointer moving.
    bool byGrab;
    // The pointer that crossed: for an XInput2 crossing its master pointer's
    // device number, which the X server keeps below 256; for a core crossing
    // allPointers, since the X server sends one of those only as the first
    // pointer comes in and as the last goes out.
    std::uint8_t pointer;
    // Where the pointer was, in the window's own pixels.
    std::int16_t x;
    std::int16_t y;
};

// Starts keeping the crossings of the current window, the main one, on the
// toolkit's connection, core and XInput2 alike, those it has read already
// included.
void watchCrossings();

inline constexpr std::uint8_t allPointers = 0;

// The crossing the toolkit is calling the entry handler for, entered or
// left as the toolkit says: the oldest one kept, no longer kept. The toolkit
// calls its entry handler once for each crossing of either kind, in the
// order they were read, so the calls and the crossings pair off in turn;
// older ones of the other kind, whose calls never came, are dropped, so
// that a pairing that has slipped mends itself. Nothing when none is kept.
std::optional<Crossing> takeCrossing(bool entered);
