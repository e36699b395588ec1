#pragma once

// The real quillmere binary, started on the private X server with its
// standard output on a pseudo-terminal (as on a console) or on a pipe, and
// its report read as it arrives.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class Console { terminal, pipe, file };

// A figure in KiB from a process's status, such as VmRSS; -1 where missing.
long statusKiB(pid_t pid, const std::string &field);

// Whether the program finds the private X server through DISPLAY.
enum class DisplayVariable { inherited, unset };

// How a program is started, besides its binary and console.
struct ProgramOptions {
    std::vector<std::string> arguments{};
    DisplayVariable display = DisplayVariable::inherited;
    // Words put before the program on its command line, such as a checker;
    // unset, those in QUILLMERE_RUN_UNDER, one a line.
    std::optional<std::vector<std::string>> runUnder{};
    // Variables set for the program alone.
    std::map<std::string, std::string> environment{};
    // A file to take the program's standard output in place of the console,
    // such as /dev/full.
    std::string standardOutput{};
    // Standard descriptors the program starts with closed.
    std::vector<int> closedDescriptors{};
};

class RunningProgram {
  public:
    explicit RunningProgram(Console console, std::vector<std::string> arguments = {},
                            DisplayVariable display = DisplayVariable::inherited);
    // Another program than quillmere, started the same way.
    RunningProgram(const std::string &binary, Console console,
                   std::vector<std::string> arguments = {},
                   DisplayVariable display = DisplayVariable::inherited);
    RunningProgram(const std::string &binary, Console console, ProgramOptions options);
    // The quillmere binary of this build, or the one QUILLMERE_PROGRAM
    // names: the program built against another toolkit release.
    static const char *const quillmere;
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // Everything reported from where the last read stopped up to and including
    // the first `text`; on time-out an empty optional, and nothing consumed.
    std::optional<std::string> readThrough(const std::string &text,
                                           std::chrono::milliseconds timeout = defaultTimeout);

    // Whatever has been reported and not yet read, once there is some; an
    // empty optional when nothing comes by `deadline` or the output ended.
    std::optional<std::string> readSome(std::chrono::steady_clock::time_point deadline);

    // Everything reported and not yet read, once the output has ended.
    std::string readToEnd(std::chrono::milliseconds timeout = defaultTimeout);

    // The wait status once the process has ended, or an empty optional.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = defaultTimeout);

    // Closes the reading end of the program's standard output, as a reader
    // that has gone does; nothing can be read after it.
    void stopReading();

    std::string errors();
    pid_t pid() const { return pid_; }

    // Everything the program has written to its standard output so far, read
    // afresh; only for a program writing to a file.
    std::string fileContents() const;

    // The program's resident memory in KiB.
    long residentKiB() const;

    // The suite's patience.
    static const std::chrono::milliseconds defaultTimeout;

  private:
    // Reads what is there within the time left; false when the output ended.
    bool readMore(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    Console console_;
    std::string filePath_;
    int output_ = -1;
    int errorOutput_ = -1;
    std::string pending_;
    std::optional<int> status_;
};
