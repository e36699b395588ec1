// The Windows program under Wine against the floor program built for Windows,
// on a private X server: the CPU that crossing moves between the frame and
// subwindow 1, drags in subwindow 1, and idling with the pointer over the
// frame and over subwindow 1 cost, and how late the left line comes, the
// programs taking turns round by round, and the table.
// Usage:
//   measure_windows QUILLMERE_EXE FLOOR_EXE [ROUNDS [RUNS]]

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "expected_layout.h"
#include "expected_report.h"
#include "expected_windows.h"
#include "harness/running_program.h"
#include "harness/screen_user.h"
#include "harness/virtual_screen.h"
#include "harness/wine.h"
#include "table.h"

namespace {

using namespace std::chrono_literals;

constexpr int moves = 1000;
// Each move is sent this long after the last: slower than Wine takes them,
// so that none is merged into the next.
constexpr auto movePace = 4ms;
constexpr auto idleFor = 5s;
// A hand resting the pointer on a window before it moves on, long enough for
// Wine's timer to have looked at least once.
constexpr auto restFor = 750ms;
constexpr int leavesARound = 3;

// Points of the main window's drawing area: on its left margin, and in
// subwindow 1 beside it.
constexpr int frameX = startUpSubWindow1.x / 2;
constexpr int subWindowX = startUpSubWindow1.x + 15;
constexpr int rowY = startUpSubWindow1.y + startUpSubWindow1.height / 2;

const Goal crossingGoal = ratioAtMost(1.05);
const Goal dragGoal = ratioAtMost(1.10);
const Goal idleGoal = ratioAtMost(1.05);

// The run being measured; each run's figures, once it is over.
RunFigures figures;
std::vector<RunFigures> runs;

// A report line as either platform ends it.
std::string withoutLineEnd(const std::string &line) { return line.substr(0, line.size() - 1); }

// A program measured, and the lines it prints as the pointer comes in and
// goes out: the floor prints them only when asked to.
struct Subject {
    std::string name;
    std::string binary;
    std::vector<std::string> arguments;
    std::string entered;
    std::string left;
};

void record(const std::string &measure, const std::string &unit, const Goal &goal,
            const std::string &program, double value) {
    for (Figure &figure : figures) {
        if (figure.measure == measure) {
            figure.samples[program].push_back(value);
            return;
        }
    }
    figures.push_back({measure, unit, goal, "floor", {{program, {value}}}});
}

// Every process in the program's Wine prefix, the wineserver among them: the
// program's own work is shared out among them.
std::vector<pid_t> processesInPrefix(const std::string &prefix) {
    std::vector<pid_t> found;
    const std::string wanted = "WINEPREFIX=" + prefix;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream environ(entry.path() / "environ");
        for (std::string variable; std::getline(environ, variable, '\0');) {
            if (variable == wanted) {
                found.push_back(std::stoi(name));
                break;
            }
        }
    }
    return found;
}

// Milliseconds on a CPU, all threads, as the scheduler counts them.
double cpuMilliseconds(const std::vector<pid_t> &processes) {
    long long nanoseconds = 0;
    for (const pid_t pid : processes) {
        std::error_code gone;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        for (const auto &task : std::filesystem::directory_iterator(tasks, gone)) {
            std::ifstream schedstat(task.path() / "schedstat");
            long long onCpu = 0;
            if (schedstat >> onCpu) {
                nanoseconds += onCpu;
            }
        }
    }
    return static_cast<double>(nanoseconds) / 1e6;
}

class WineRun {
  public:
    explicit WineRun(const std::string &binary, std::vector<std::string> arguments = {})
        : prefix_(wine::environment().at("WINEPREFIX")),
          program_(std::make_unique<RunningProgram>(
              binary, Console::file,
              ProgramOptions{.arguments = std::move(arguments),
                             .runUnder = std::vector<std::string>{"wine"},
                             .environment = wine::environment()})) {
        windows_ = wine::findWindows(startUpSubWindow1, startUpSubWindow2);
        area_ = screenUser::geometry(windows_.main);
        settle();
    }
    ~WineRun() {
        program_.reset();
        wine::endPrograms();
    }
    WineRun(const WineRun &) = delete;
    WineRun &operator=(const WineRun &) = delete;

    double cpu() const { return cpuMilliseconds(processesInPrefix(prefix_)); }

    // Until the prefix's processes are back to what they use idle: Wine
    // looks at the pointer a few times a second, some 1 ms of CPU each. A
    // machine too busy for that to show is given half a minute.
    void settle() const {
        double last = cpu();
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (int still = 0; still < 2 && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(500ms);
            const double now = cpu();
            still = now - last < 3 ? still + 1 : 0;
            last = now;
        }
    }

    void pointAt(int x, int y) const {
        screenUser::movePointerTo(area_.x + x, area_.y + y);
        std::this_thread::sleep_for(movePace);
    }

    // Milliseconds from moving the pointer to (x, y) until the report holds
    // `line` once more than it did; the report file is looked at every
    // millisecond, for at most ten seconds. Nudging, the pointer is moved a
    // pixel to and fro every 10 ms meanwhile, as a hand does: Wine may take
    // a pointer coming in only at a later move.
    double millisecondsUntilMore(const std::string &line, int x, int y, bool nudging) const {
        const int before = count(line);
        const auto sent = std::chrono::steady_clock::now();
        for (int look = 0; count(line) == before; ++look) {
            if (std::chrono::steady_clock::now() - sent > 10s) {
                throw std::runtime_error("no \"" + line + "\" within ten seconds");
            }
            if (look == 0 || (nudging && look % 10 == 0)) {
                screenUser::movePointerTo(area_.x + x + look / 10 % 2, area_.y + y);
            }
            std::this_thread::sleep_for(1ms);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
            .count();
    }

    // The CPU that `work` costs, until the prefix is idle again.
    double cost(const std::function<void()> &work) const {
        const double before = cpu();
        work();
        settle();
        return cpu() - before;
    }

  private:
    int count(const std::string &line) const { return occurrences(program_->fileContents(), line); }

    std::string prefix_;
    std::unique_ptr<RunningProgram> program_;
    wine::Windows windows_{};
    Rect area_{};
};

void measureRun(const std::string &name, const std::string &binary) {
    const WineRun run(binary);
    run.pointAt(frameX, rowY);
    run.settle();
    record("under Wine, CPU per 1,000 moves crossing between the frame and subwindow 1", "ms",
           crossingGoal, name, run.cost([&] {
               for (int move = 0; move < moves; ++move) {
                   run.pointAt(move % 2 == 0 ? subWindowX : frameX, rowY);
               }
           }));
    run.pointAt(subWindowX, rowY);
    run.settle();
    screenUser::pressButton(Button1);
    record("under Wine, CPU per 1,000 drag events in subwindow 1, file", "ms", dragGoal, name,
           run.cost([&] {
               for (int move = 0; move < moves; ++move) {
                   run.pointAt(subWindowX + move % 2, rowY);
               }
           }));
    screenUser::releaseButton(Button1);
    // Over a subwindow the program has asked to be told of the pointer
    // leaving it, as it must to report a way straight out, which the floor's
    // toolkit does not ask: that idle has no goal.
    for (const auto &[where, x, goal] :
         {std::tuple{"the frame", frameX, idleGoal}, {"subwindow 1", subWindowX, Goal{}}}) {
        run.pointAt(x, rowY);
        run.settle();
        record(std::string("under Wine, CPU over 5 s idle over ") + where, "ms", goal, name,
               run.cost([] { std::this_thread::sleep_for(idleFor); }));
    }
}

// How late the left line comes after the pointer goes out, the median of a
// few leaves a round: over the frame, and straight out of subwindow 1, where
// the floor's toolkit tells of no leave at all. The pointer comes in over the
// frame each time, and rests where it goes out from.
void measureLeaves(const Subject &subject) {
    // Started with the pointer away from where the window opens, so that it
    // is out with no leave to come.
    screenUser::movePointerTo(0, 0);
    const WineRun run(subject.binary, subject.arguments);
    const bool straightOut = subject.name == "quillmere";
    std::vector<double> overTheFrame;
    std::vector<double> outOfSubwindow1;
    for (int leave = 0; leave < leavesARound; ++leave) {
        run.millisecondsUntilMore(subject.entered, frameX, rowY, true);
        std::this_thread::sleep_for(restFor);
        overTheFrame.push_back(run.millisecondsUntilMore(subject.left, -10, rowY, false));
        if (straightOut) {
            run.millisecondsUntilMore(subject.entered, frameX, rowY, true);
            run.pointAt(subWindowX, rowY);
            std::this_thread::sleep_for(restFor);
            outOfSubwindow1.push_back(run.millisecondsUntilMore(subject.left, -10, rowY, false));
        }
    }
    record("under Wine, left line after the pointer goes out over the frame", "ms", Goal{},
           subject.name, median(overTheFrame));
    if (straightOut) {
        record("under Wine, left line after the pointer goes straight out of subwindow 1", "ms",
               Goal{}, subject.name, median(outOfSubwindow1));
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: measure_windows QUILLMERE_EXE FLOOR_EXE [ROUNDS [RUNS]]\n";
        return 2;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    const int runCount = argc > 4 ? std::atoi(argv[4]) : 3;
    const Subject subjects[] = {
        {"quillmere", argv[1], {}, withoutLineEnd(enteredLine), withoutLineEnd(leftLine)},
        {"floor", argv[2], {"--crossings"}, "entered", "left"}};
    if (!virtualScreen::use(virtualScreen::startServer(), nullptr)) {
        std::cerr << "cannot start Xvfb\n";
        return 1;
    }
    // A first start of each, unmeasured: Wine makes the prefix's own files.
    for (const Subject &subject : subjects) {
        const WineRun warm(subject.binary);
    }
    for (int run = 0; run < runCount; ++run) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t turn = 0; turn < std::size(subjects); ++turn) {
                const Subject &subject = subjects[(static_cast<size_t>(round) + turn) % 2];
                std::cerr << "under Wine, run " << run + 1 << " of " << runCount << ", round "
                          << round + 1 << " of " << rounds << ": " << subject.name << "\n";
                measureRun(subject.name, subject.binary);
                measureLeaves(subject);
            }
        }
        runs.push_back(std::move(figures));
        figures.clear();
    }
    virtualScreen::stopUsing();
    std::cout << table(runs) << "\nEach program under Wine in a prefix of its own, the CPU "
              << "that every process in the prefix used, the wineserver's included, from the "
              << "first move until all of them were idle again; the moves sent one every "
              << movePace.count() << " ms. Idle over subwindow 1 has no goal: there the "
              << "program has asked Windows to tell it of the pointer leaving the subwindow, as "
              << "it must to report a way straight out of the window, and Wine looks for that "
              << "on a timer; the floor's toolkit asks no such thing there, and misses that "
              << "crossing. The left line rows time, from the move that takes the pointer out "
              << "to the line in the report file (read every millisecond), the median of "
              << leavesARound << " leaves a round, the pointer rested "
              << std::chrono::duration_cast<std::chrono::milliseconds>(restFor).count()
              << " ms where it goes out from; the floor, started with --crossings, prints a "
              << "line at each call of its entry handler, which the toolkit makes only over "
              << "the frame.\n";
}
