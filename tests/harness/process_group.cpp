// Programs started in process groups of their own, and stopped with all they
// started.

#include "harness/process_group.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "harness/patience.h"

namespace processGroup {

pid_t start(std::vector<std::string> command, const std::string &log,
            const std::map<std::string, std::string> &environment) {
    const pid_t group = fork();
    if (group == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child's pid becomes its group's number, so the pid returned to the caller also names
        // the group in stop().
        setpgid(0, 0);
        const int output = log.empty() ? open("/dev/null", O_WRONLY)
                                       : open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execute(command, environment);
    }
    return group;
}

void execute(std::vector<std::string> command,
             const std::map<std::string, std::string> &environment) {
    for (const auto &[name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char *> argv;
    // argv points into the strings of `command`, which must stay unchanged until execvp.
    for (std::string &word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Unlike exit, _exit leaves alone the exit handlers and unwritten stdio buffers the fork
    // copied from the test process.
    _exit(127);
}

// The first call after the end reaps the process; later ones find no such child, and kill then
// fails.
bool ended(pid_t group) { return waitpid(group, nullptr, WNOHANG) == group || kill(group, 0) != 0; }

void stop(pid_t group, std::chrono::milliseconds grace) {
    // start() returns -1 when fork fails, and negated that would signal process 1; 0 would signal
    // the suite's own group.
    if (group <= 0) {
        return;
    }
    kill(-group, SIGTERM);
    const bool groupEnded = waitUntil(
        [group] {
            // An ended but unreaped first process still counts as in the group, so without this
            // kill would go on succeeding until the grace ran out.
            waitpid(group, nullptr, WNOHANG);
            return kill(-group, 0) != 0;
        },
        std::chrono::steady_clock::now() + grace);
    if (!groupEnded) {
        kill(-group, SIGKILL);
        // Waits without a limit, since SIGKILL cannot be caught; returns at once if the loop
        // already reaped the first process.
        waitpid(group, nullptr, 0);
    }
}

} // namespace processGroup
