#pragma once

// How many drag events a second a program reports.

#include "reporter.h"

// The highest rate offered.
extern const double fastestRateOffered;

// The highest of a ladder of rates, from 4,000 motions a second up by half
// each step to `fastestRateOffered`, that the program keeps up with: offered
// for a fifth of a second, evenly spaced, its last motion's report is read
// within five milliseconds. 0 where it keeps up with none.
double keptUpWith(Reporter &reporter);

// `count` motions sent as fast as the X server takes them, over the time
// from the first sent until the last reported.
double flatOut(Reporter &reporter, int count);
