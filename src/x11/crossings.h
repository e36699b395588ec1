#pragma once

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
};

// Starts keeping the crossings of the current window, the main one, on the
// toolkit's connection, those it has read already included.
void watchCrossings();

// How many of the crossings kept the toolkit has taken off its queue, and so
// handled or is handling now.
int handledCrossings();

// The oldest crossing kept, no longer kept; only while handledCrossings() is
// above 0.
Crossing takeCrossing();
