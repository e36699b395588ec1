#pragma once

// Instruction counts of a program's run under callgrind, which do not depend on
// the machine's load.

#include <functional>
#include <string>
#include <vector>

#include "session.h"

struct Instructions {
    // -1 where none were counted.
    double total = -1;
    // Those spent inside the functions asked about, callees included.
    double inFunctions = 0;
};

using Work = std::function<void(Session &)>;

// Instructions spent on a batch of events, counted by callgrind with
// collection switched on for the batch alone, after `setUp`, and of those
// the ones inside `functions`, named without their parameters; functions
// that do not nest.
Instructions instructions(const Subject &subject, const Work &batch, const Work &setUp = {},
                          const std::vector<std::string> &functions = {});
