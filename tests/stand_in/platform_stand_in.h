#pragma once

// The stand-in for src/platform/, on which the rooms above the window system
// run without one: each call is recorded, the monitors are what a test
// reports, and a crossing is what a test keeps for the next call of the
// entry handler.

#include "platform/crossings.h"
#include "platform/monitors.h"
#include "stand_in/toolkit_stand_in.h"

namespace standIn {

// What lookUpMonitors finds from now on: none unless reported.
void reportMonitors(const Monitors &monitors);

// The crossing the window system reports next, for the next call of the
// entry handler, entered or left as `entered` says.
void keepCrossing(bool entered, const Crossing &crossing);

// The entry handler start-up handed to watchCrossings; null before.
void (*watchedEntry())(int);

} // namespace standIn
