// The real binary started on a console and its report read as it comes.

#include "harness/running_program.h"

#include "harness/patience.h"
#include "harness/process_group.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// A terminal that passes the bytes through as they are written.
void openTerminal(int &reader, int &writer) {
    termios raw{};
    // Raw mode turns output processing off, so a newline the program writes is not read back as
    // "\r\n".
    cfmakeraw(&raw);
    if (openpty(&reader, &writer, nullptr, &raw, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
}

void openPipe(int &reader, int &writer) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    reader = fds[0];
    writer = fds[1];
}

// Opens a fresh file for the program to write and the test to read.
void openFile(std::string &path, int &reader, int &writer) {
    char name[] = "/tmp/quillmere-report-XXXXXX";
    // mkstemp writes the chosen name over the X's, so the template is a writable array and not a
    // literal.
    writer = mkstemp(name);
    if (writer < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    path = name;
    // A second open gives the reader an offset of its own: reads start at the beginning and do not
    // move where the program writes.
    reader = open(name, O_RDONLY);
}

// The words of QUILLMERE_RUN_UNDER, one a line, so that a word may hold spaces.
std::vector<std::string> runUnderFromEnvironment() {
    std::vector<std::string> words;
    std::istringstream wrapper(
        std::getenv("QUILLMERE_RUN_UNDER") ? std::getenv("QUILLMERE_RUN_UNDER") : "");
    for (std::string word; std::getline(wrapper, word);) {
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    return words;
}

int remainingMilliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    // poll takes a negative timeout as no limit, so a deadline already past becomes 0, a look
    // without waiting.
    return std::max(
        0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
}

} // namespace

const std::chrono::milliseconds RunningProgram::defaultTimeout = patience();
const char *const RunningProgram::quillmere =
    std::getenv("QUILLMERE_PROGRAM") ? std::getenv("QUILLMERE_PROGRAM") : QUILLMERE_BINARY;

RunningProgram::RunningProgram(Console console, std::vector<std::string> arguments,
                               DisplayVariable display)
    : RunningProgram(quillmere, console, {.arguments = std::move(arguments), .display = display}) {}

RunningProgram::RunningProgram(const std::string &binary, Console console,
                               std::vector<std::string> arguments, DisplayVariable display)
    : RunningProgram(binary, console, {.arguments = std::move(arguments), .display = display}) {}

RunningProgram::RunningProgram(const std::string &binary, Console console, ProgramOptions options)
    : console_(console) {
    std::vector<std::string> &arguments = options.arguments;
    int writer = -1;
    switch (console) {
    case Console::terminal:
        openTerminal(output_, writer);
        break;
    case Console::pipe:
        openPipe(output_, writer);
        break;
    case Console::file:
        openFile(filePath_, output_, writer);
        break;
    }
    int errorWriter = -1;
    openPipe(errorOutput_, errorWriter);
    arguments.insert(arguments.begin(), binary);
    const std::vector<std::string> wrapper = options.runUnder.value_or(runUnderFromEnvironment());
    // Put in front after the binary, so that the wrapper leads: the words "checker" and "-q"
    // before program P with argument A run as checker -q P A.
    arguments.insert(arguments.begin(), wrapper.begin(), wrapper.end());

    pid_ = fork();
    if (pid_ == 0) {
        // The kernel kills this process when the suite dies, since no destructor would run to end
        // it then.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setsid();
        // Input as a user's shell gives it, whatever the suite was started
        // with: under Wine, a second closed stream changes how it ends.
        dup2(console == Console::terminal ? writer : open("/dev/null", O_RDONLY), STDIN_FILENO);
        dup2(writer, STDOUT_FILENO);
        dup2(errorWriter, STDERR_FILENO);
        // The reading ends are left to the test alone: a copy kept here would count as a reader,
        // and writes to a pipe would not fail after stopReading().
        close(output_);
        close(errorOutput_);
        if (!options.standardOutput.empty()) {
            dup2(open(options.standardOutput.c_str(), O_WRONLY), STDOUT_FILENO);
        }
        // Comes last of the descriptor steps, so that it can close the streams just set up.
        for (const int descriptor : options.closedDescriptors) {
            close(descriptor);
        }
        if (options.display == DisplayVariable::unset) {
            unsetenv("DISPLAY");
        }
        processGroup::execute(arguments, options.environment);
    }
    // A pipe reads as ended only when no process holds its writing end, so the test has to give up
    // its own copies.
    close(writer);
    close(errorWriter);
}

// Ends a program still running as a user's kill would, so that a checker
// running it gets to write its report; forcibly if that does not do.
RunningProgram::~RunningProgram() {
    // Once status_ is set the process has been reaped; its pid may then belong to another one and
    // must not be signalled.
    if (!status_) {
        kill(pid_, SIGTERM);
        if (!waitForExit(defaultTimeout)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    close(output_);
    close(errorOutput_);
    if (!filePath_.empty()) {
        unlink(filePath_.c_str());
    }
}

bool RunningProgram::readMore(std::chrono::steady_clock::time_point deadline) {
    pollfd ready = {output_, POLLIN, 0};
    if (poll(&ready, 1, remainingMilliseconds(deadline)) != 1) {
        // A time-out or an interrupted poll is not the end of the output: the callers look at the
        // deadline themselves.
        return true;
    }
    // A file has no writer to wait for: it has ended once the program has and
    // what it wrote last has been read.
    const bool ended = console_ == Console::file && waitForExit(std::chrono::milliseconds(0));
    char buffer[65536];
    // Has to follow the check for the program's end: the other way round, what it wrote between
    // the read and the check would be lost.
    const ssize_t count = read(output_, buffer, sizeof buffer);
    if (count > 0) {
        pending_.append(buffer, static_cast<size_t>(count));
        return true;
    }
    if (console_ == Console::file && !ended) {
        // At the end of a file poll still reports ready at once, so without this pause the wait
        // would spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return true;
    }
    // A terminal whose program has ended reads as an error, a pipe as 0.
    return false;
}

std::optional<std::string> RunningProgram::readThrough(const std::string &text,
                                                       std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // What is pending is searched before anything is read: with "a\nb\n" pending, asking for
        // "a\n" returns that and leaves "b\n" for the next read.
        const size_t found = pending_.find(text);
        if (found != std::string::npos) {
            std::string read = pending_.substr(0, found + text.size());
            pending_.erase(0, found + text.size());
            return read;
        }
        if (std::chrono::steady_clock::now() >= deadline || !readMore(deadline)) {
            return std::nullopt;
        }
    }
}

std::optional<std::string>
RunningProgram::readSome(std::chrono::steady_clock::time_point deadline) {
    // Reads at least once, also when the deadline is already past.
    while (pending_.empty()) {
        if (!readMore(deadline) ||
            (pending_.empty() && std::chrono::steady_clock::now() >= deadline)) {
            return std::nullopt;
        }
    }
    return std::exchange(pending_, {});
}

std::string RunningProgram::readToEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // readMore() does the work in the condition. A timeout of 0 skips the loop and returns just
    // what is pending.
    while (std::chrono::steady_clock::now() < deadline && readMore(deadline)) {
    }
    return std::exchange(pending_, {});
}

void RunningProgram::stopReading() {
    close(output_);
    output_ = -1;
}

std::optional<int> RunningProgram::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        // waitpid gives the status only once, so it is kept in status_ for later calls. It is
        // tried before the deadline is looked at, so a timeout of 0 still checks once.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return status_;
}

std::string RunningProgram::fileContents() const {
    // A stream of its own leaves the position of output_ where it is; without a file path the
    // result is empty.
    std::ifstream file(filePath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

long statusKiB(pid_t pid, const std::string &field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            // The colon matched above keeps a field from being taken for a longer name. stol skips
            // the blanks and stops at the unit: "VmRSS:   5124 kB" gives 5124.
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

long RunningProgram::residentKiB() const { return statusKiB(pid_, "VmRSS"); }

std::string RunningProgram::errors() {
    std::string text;
    char buffer[4096];
    pollfd ready = {errorOutput_, POLLIN, 0};
    // A timeout of 0 takes only what has been written so far. The text is consumed, so a second
    // call gives what came since. Once the writers are gone poll still reports ready, and the read
    // of 0 bytes ends the loop.
    while (poll(&ready, 1, 0) == 1) {
        const ssize_t count = read(errorOutput_, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}
