#pragma once

// A private Xvfb for this test process, started before the first test and
// stopped after the last, also when a test fails or the process dies.

// Google Test first: Xlib defines None and Bool as macros, which break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace virtualScreen {

struct Server {
    pid_t pid;
    // The DISPLAY value, ":N".
    std::string name;
};

// Starts an Xvfb of its own on a free display number; it dies with the test
// process at the latest.
Server startServer();
void stopServer(const Server &server, int signal = SIGTERM);

inline constexpr int width = 1366;
inline constexpr int height = 768;

// The DISPLAY value of the private server, ":N".
const std::string &name();

// The tests' own connection to it.
Display *connection();

} // namespace virtualScreen
