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
    // Where the pointer was, in the window's own pixels.
    std::int16_t x;
    std::int16_t y;
};

// Starts keeping the crossings of the current window, the main one, on the
// toolkit's connection, core and XInput2 alike, those it has read already
// included.
void watchCrossings();

// The crossing the toolkit is calling the entry handler for: the oldest one
// kept, no longer kept. The toolkit calls its entry handler once for each
// crossing of either kind, in the order they were read, so the calls and
// the crossings pair off in turn. Nothing when none is kept.
std::optional<Crossing> takeCrossing();
