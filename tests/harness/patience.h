#pragma once

#include <chrono>
#include <functional>
#include <string>

// How long the suite waits for what it expects: ten seconds, times
// QUILLMERE_TIMEOUT_SCALE where that is set, for a program run under a slow
// checker.
std::chrono::milliseconds patience();

// A tenth of that: how long one try of something tried again is given.
std::chrono::milliseconds aTry();

// Looks at `fact` every few milliseconds until it holds, or `deadline`
// passes; whether it held.
bool waitUntil(const std::function<bool()> &fact, std::chrono::steady_clock::time_point deadline);

// The same within the suite's patience from now.
bool waitUntil(const std::function<bool()> &fact);

// Waits until `check` finds nothing wrong; the last complaint otherwise.
std::string eventually(const std::function<std::string()> &check);
