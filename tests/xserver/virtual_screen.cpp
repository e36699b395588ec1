/*
 * Runs one Xvfb for the whole test process and keeps one client connection to it. Google Test
 * calls SetUp before the first test: it forks the server, learns the display number through a pipe
 * and connects. Until then name() is empty and connection() is null, so static initialisers cannot
 * use them.
 */
#include "xserver/virtual_screen.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace virtualScreen {
namespace {

// TearDown signals only a positive pid, since kill with -1 would reach every process the user may
// signal.
pid_t server = -1;
std::string displayName;
Display *display = nullptr;

// Reads the display number that Xvfb writes once it accepts connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd ready = {fd, POLLIN, 0};
    char byte;
    // Waits up to 20 seconds for each byte; a timeout or a closed pipe ends the loop, leaving the
    // number empty if nothing came.
    while (poll(&ready, 1, 20000) == 1 && read(fd, &byte, 1) == 1 && byte != '\n') {
        number += byte;
    }
    return number;
}

class Environment : public testing::Environment {
  public:
    void SetUp() override {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            // Reached only if execlp fails; _exit skips the exit handlers and stream buffers
            // copied from the parent.
            _exit(127);
        }
        // With this copy open, a server that failed to start would not end the pipe, and the read
        // would wait out its timeout.
        close(pipeFds[1]);
        const std::string number = readDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start; is the xvfb package installed?";
        displayName = ":" + number;
        setenv("DISPLAY", displayName.c_str(), 1);
        display = XOpenDisplay(displayName.c_str());
        ASSERT_NE(display, nullptr) << "cannot connect to Xvfb on " << displayName;
    }

    void TearDown() override {
        if (display != nullptr) {
            // Closed before the server stops, because Xlib ends the process when it finds its
            // connection broken.
            XCloseDisplay(display);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
};

// Registered during static initialisation; Google Test owns and deletes the object.
[[maybe_unused]] testing::Environment *const environment =
    testing::AddGlobalTestEnvironment(new Environment);

} // namespace

const std::string &name() { return displayName; }

Display *connection() { return display; }

} // namespace virtualScreen
