// The Windows program under Wine against the floor program built for Windows,
// on a private X server: the CPU that crossing moves between the frame and
// subwindow 1, drags in subwindow 1, and idling with the pointer over the
// frame and over subwindow 1 cost, the programs taking turns round by round,
// and the table.
// Usage:
//   measure_windows QUILLMERE_EXE FLOOR_EXE [ROUNDS]

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "expected_layout.h"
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

// Points of the main window's drawing area: on its left margin, and in
// subwindow 1 beside it.
constexpr int frameX = startUpSubWindow1.x / 2;
constexpr int subWindowX = startUpSubWindow1.x + 15;
constexpr int rowY = startUpSubWindow1.y + startUpSubWindow1.height / 2;

const Goal crossingGoal = ratioAtMost(1.05);
const Goal dragGoal = ratioAtMost(1.10);
const Goal idleGoal = ratioAtMost(1.05);

std::vector<Figure> figures;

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
    explicit WineRun(const std::string &binary)
        : prefix_(wine::environment().at("WINEPREFIX")),
          program_(std::make_unique<RunningProgram>(
              binary, Console::file,
              ProgramOptions{.runUnder = std::vector<std::string>{"wine"},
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

    // The CPU that `work` costs, until the prefix is idle again.
    double cost(const std::function<void()> &work) const {
        const double before = cpu();
        work();
        settle();
        return cpu() - before;
    }

  private:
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

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: measure_windows QUILLMERE_EXE FLOOR_EXE [ROUNDS]\n";
        return 2;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    const std::pair<std::string, std::string> subjects[] = {{"quillmere", argv[1]},
                                                            {"floor", argv[2]}};
    if (!virtualScreen::use(virtualScreen::startServer(), nullptr)) {
        std::cerr << "cannot start Xvfb\n";
        return 1;
    }
    // A first start of each, unmeasured: Wine makes the prefix's own files.
    for (const auto &[name, binary] : subjects) {
        const WineRun warm(binary);
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < std::size(subjects); ++turn) {
            const auto &[name, binary] = subjects[(static_cast<size_t>(round) + turn) % 2];
            std::cerr << "under Wine, round " << round + 1 << " of " << rounds << ": " << name
                      << "\n";
            measureRun(name, binary);
        }
    }
    virtualScreen::stopUsing();
    std::cout << table(figures) << "\nEach program under Wine in a prefix of its own, the CPU "
              << "that every process in the prefix used, the wineserver's included, from the "
              << "first move until all of them were idle again; the moves sent one every "
              << movePace.count() << " ms. Idle over subwindow 1 has no goal: there the "
              << "program has asked Windows to tell it of the pointer leaving the subwindow, as "
              << "it must to report a way straight out of the window, and Wine looks for that "
              << "on a timer; the floor's toolkit asks no such thing there, and misses that "
              << "crossing.\n";
}
