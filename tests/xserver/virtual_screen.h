#pragma once

// A private Xvfb for this test process, started before the first test and
// stopped after the last, also when a test fails or the process dies.

// Google Test first: Xlib defines None and Bool as macros, which break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

namespace virtualScreen {

inline constexpr int width = 1366;
inline constexpr int height = 768;

// The DISPLAY value of the private server, ":N".
const std::string &name();

// The tests' own connection to it.
Display *connection();

} // namespace virtualScreen
