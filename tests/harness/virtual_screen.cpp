// Private X servers, started on free display numbers, and the suite's
// connection.

#include "harness/virtual_screen.h"

#include "harness/patience.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace virtualScreen {
namespace {

// Starts X servers as child processes and keeps one of them, with its Xlib connection and error
// handler, as the current server of the whole process. A start forks, leaves the child the write
// end of a pipe and waits at the other end for the display number, which becomes the Server's
// name. use() stores that Server, points DISPLAY at it and connects; stopUsing() closes the
// connection before it ends the server.
Server server{-1, {}};
Display *display = nullptr;
XErrorHandler errorHandler = nullptr;

// Reads the display number that the server writes once it accepts
// connections; empty, and said on standard error, where it writes none in
// time.
std::string readDisplayNumber(int fd, const std::string &server) {
    // The deadline is fixed before the loop, so this time covers the whole number, not each byte.
    const std::chrono::milliseconds waited = 2 * patience();
    const auto deadline = std::chrono::steady_clock::now() + waited;
    std::string number;
    pollfd ready = {fd, POLLIN, 0};
    char byte;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without end, hence the floor of 0. A server that
        // dies early closes the pipe, and read then returns 0.
        if (poll(&ready, 1, static_cast<int>(std::max<long long>(0, left.count()))) != 1 ||
            read(fd, &byte, 1) != 1) {
            std::fprintf(stderr, "%s told no display number within %lld ms\n", server.c_str(),
                         static_cast<long long>(waited.count()));
            return "";
        }
        if (byte == '\n') {
            return number;
        }
        number += byte;
    }
}

} // namespace

Server startServer(const std::vector<std::string> &command) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {-1, {}};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The kernel keeps this setting across the exec, so the server is killed when its parent
        // dies.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(pipeFds[0]);
        std::vector<std::string> words = command;
        // The pipe's write end stays open across the exec, so its number means the same in the
        // server.
        words.insert(words.end(), {"-displayfd", std::to_string(pipeFds[1])});
        std::vector<char *> arguments;
        for (std::string &word : words) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    // While the parent held this end too, a dead server would bring no end of file, only the
    // timeout.
    close(pipeFds[1]);
    const std::string number = pid > 0 ? readDisplayNumber(pipeFds[0], command.front()) : "";
    close(pipeFds[0]);
    // A server that told no number still comes back with its pid, so stopServer() can end it. "7"
    // becomes ":7".
    return {pid, number.empty() ? "" : ":" + number};
}

Server startServer(const std::vector<std::pair<int, int>> &screens) {
    std::vector<std::string> command{"Xvfb"};
    for (size_t screen = 0; screen < screens.size(); ++screen) {
        const auto [screenWidth, screenHeight] = screens[screen];
        command.insert(command.end(),
                       {"-screen", std::to_string(screen),
                        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24"});
    }
    command.insert(command.end(), {"-nolisten", "tcp", "-noreset"});
    return startServer(command);
}

Server startServer(int screenWidth, int screenHeight) {
    return startServer(std::vector<std::pair<int, int>>{{screenWidth, screenHeight}});
}

void stopServer(const Server &stopped, int signal) {
    // kill() takes 0 and -1 as whole sets of processes, so a failed start must not get there.
    if (stopped.pid > 0) {
        kill(stopped.pid, signal);
        waitpid(stopped.pid, nullptr, 0);
    }
}

bool use(const Server &started, XErrorHandler onError) {
    server = started;
    if (server.name.empty()) {
        return false;
    }
    setenv("DISPLAY", server.name.c_str(), 1);
    display = XOpenDisplay(server.name.c_str());
    errorHandler = onError;
    XSetErrorHandler(onError);
    return display != nullptr;
}

void stopUsing() {
    if (display != nullptr) {
        XCloseDisplay(display);
        display = nullptr;
    }
    stopServer(server);
}

bool useInstead(const Server &replacement) {
    stopUsing();
    return use(replacement, errorHandler);
}

bool useAnother(int screenWidth, int screenHeight) {
    // The new server is started before useInstead() stops the old one.
    return useInstead(startServer(screenWidth, screenHeight));
}

const std::string &name() { return server.name; }

Display *connection() { return display; }

static int ignoreError(Display *, XErrorEvent *) { return 0; }

void ignoringErrors(const std::function<void()> &requests) {
    // Errors of earlier requests arrive here, still under the usual handler; the second XSync
    // collects those of `requests` before that handler returns.
    XSync(display, False);
    XSetErrorHandler(ignoreError);
    requests();
    XSync(display, False);
    XSetErrorHandler(errorHandler);
}

} // namespace virtualScreen
