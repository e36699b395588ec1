#pragma once

#include <functional>

#include "session.h"

// Instructions spent on a batch of events, counted by callgrind with
// collection switched on for the batch alone; -1 where none were counted.
double instructions(const Subject &subject, const std::function<void(Session &)> &batch);
