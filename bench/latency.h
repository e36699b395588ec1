#pragma once

// How soon a drag is reported.

#include <vector>

#include "reporter.h"

// Microseconds from the flush of each single motion until its report has
// been read, `count` motions each. The reporters take turns motion by
// motion, which goes first turning round, so that the machine's drift weighs
// on all alike.
std::vector<std::vector<double>> reportLatencies(const std::vector<Reporter *> &reporters,
                                                 int count);
