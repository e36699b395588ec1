#pragma once

#include <chrono>

// How long the suite waits for what it expects: ten seconds, times
// QUILLMERE_TIMEOUT_SCALE where that is set, for a program run under a slow
// checker.
std::chrono::milliseconds patience();
