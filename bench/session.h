#pragma once

// One run of one program on the private X server, its repaints counted by
// the preloaded library and its CPU time read from /proc.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/running_program.h"
#include "harness/screen_user.h"

using Clock = std::chrono::steady_clock;

// The toolkit numbers the windows in the order they are created.
inline constexpr int windowIds[] = {1, 2, 3};

struct Subject {
    std::string name;
    std::string binary;
};

// The library preloaded into every program started, which counts repaints.
void countRepaintsWith(const std::string &library);

// The shared file in which the preloaded library counts each window's swaps
// and reshapes.
class RepaintCounts {
  public:
    RepaintCounts();
    ~RepaintCounts();
    RepaintCounts(const RepaintCounts &) = delete;
    RepaintCounts &operator=(const RepaintCounts &) = delete;
    // -1 where the count cannot be read.
    int repaintsOf(int window) const;
    int reshapesOf(int window) const;
    const std::string &path() const { return path_; }

  private:
    int at(int slot) const;

    int fd_;
    std::string path_;
};

// Whatever the program has reported and not been read, without waiting.
std::string drain(RunningProgram &program);

class Session {
  public:
    // `runUnder`: words put before the program, such as a profiler.
    Session(const Subject &subject, Console console, std::vector<std::string> runUnder = {});

    // Waits for the first repaint of all three windows to be on the screen,
    // and, for a program that reports, in its report too; milliseconds after
    // the process was started, each.
    std::pair<double, double> waitForStartUp(bool reports);

    // Waits until the program has used no CPU for a while, reading its report
    // meanwhile so that it never waits on its output.
    void settle();

    int repaints(int window) const { return counts_.repaintsOf(window); }
    int reshapes(int window) const { return counts_.reshapesOf(window); }
    // Each window's repaints so far, by window identifier less one.
    std::vector<int> repaintsSoFar() const;
    // CPU time the process has used so far, user and system, all threads.
    double cpuMilliseconds() const;
    // The write system calls the process has made so far, to any file.
    long writeCalls() const;
    // The most memory the process has had resident so far.
    double peakResidentMiB() const;

    std::unique_ptr<RunningProgram> program;
    ProgramWindows windows{};

  private:
    double millisecondsSinceStart() const;

    RepaintCounts counts_;
    Clock::time_point started_;
};
