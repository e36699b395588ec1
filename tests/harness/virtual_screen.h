#pragma once

// Private X servers: the Xvfb the suite starts before its first test and
// stops after its last (also when a test fails, or with the process at the
// latest), and any more, Xvfb, Xephyr or Xorg, that a test or a benchmark
// starts for itself.

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace virtualScreen {

struct Server {
    pid_t pid;
    // The DISPLAY value, ":N".
    std::string name;
};

inline constexpr int width = 1366;
inline constexpr int height = 768;

// Starts an Xvfb of its own on a free display number, with a screen of the
// size given; it dies with the test process at the latest.
Server startServer(int screenWidth = width, int screenHeight = height);
// The same with an X screen of each size given, numbered from 0.
Server startServer(const std::vector<std::pair<int, int>> &screens);
// Starts the X server `command` names, with its options, on a free display
// number, which it tells through -displayfd as Xvfb, Xephyr and Xorg do.
Server startServer(const std::vector<std::string> &command);
void stopServer(const Server &server, int signal = SIGTERM);

// Makes `server` the private server: DISPLAY names it, and connection()
// reaches it, with X errors going to `onError`. False when it cannot be reached.
bool use(const Server &server, XErrorHandler onError);

// Closes the connection and stops the private server.
void stopUsing();

// Puts `server` in place of the private server in use, errors going where
// they went; false when it cannot be reached.
bool useInstead(const Server &server);

// The same with a fresh Xvfb with a screen of the size given.
bool useAnother(int screenWidth, int screenHeight);

// The DISPLAY value of the private server, ":N".
const std::string &name();

// The suite's own connection to it.
Display *connection();

// Makes `requests` on that connection with X errors ignored, for windows that
// may be gone by the time they are asked about.
void ignoringErrors(const std::function<void()> &requests);

} // namespace virtualScreen
