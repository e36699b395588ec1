// The benchmark's driver: what to run and in what order. It measures
// quillmere against the floor program, and its drag lines' latency against
// xev's, on a private X server, alternating the programs, and prints the
// table. Usage:
//   measure QUILLMERE FLOOR COUNT_REPAINTS_LIBRARY [RUNS]

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expected_layout.h"
#include "harness/running_program.h"
#include "harness/screen_user.h"
#include "harness/virtual_screen.h"
#include "repaint_counts.h"
#include "table.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string countRepaintsLibrary;

// The toolkit numbers the windows in the order they are created.
constexpr int windowIds[] = {1, 2, 3};

// The shared file in which the preloaded library counts each window's swaps.
class RepaintCounts {
  public:
    RepaintCounts() {
        char name[] = "/tmp/quillmere-repaints-XXXXXX";
        fd_ = mkstemp(name);
        path_ = name;
        const int zeros[repaintCountSlots] = {};
        if (write(fd_, zeros, sizeof zeros) != sizeof zeros) {
            throw std::runtime_error("cannot make the repaint counts file");
        }
    }
    ~RepaintCounts() {
        close(fd_);
        unlink(path_.c_str());
    }
    int of(int window) const {
        int count = 0;
        return pread(fd_, &count, sizeof count, window * static_cast<off_t>(sizeof count)) ==
                       sizeof count
                   ? count
                   : -1;
    }
    const std::string &path() const { return path_; }

  private:
    int fd_;
    std::string path_;
};

struct Subject {
    std::string name;
    std::string binary;
};

// CPU time the process has used so far, user and system, all threads.
std::chrono::microseconds cpuTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // Fields 14 and 15, user and system time in clock ticks, come after the
    // command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::stoll(field);
        }
    }
    return std::chrono::microseconds(ticks * 1000000 / sysconf(_SC_CLK_TCK));
}

// Whatever the program has reported and not been read, without waiting.
std::string drain(RunningProgram &program) { return program.readSome(Clock::now()).value_or(""); }

// One run of one program on the private server, its repaints counted.
class Session {
  public:
    Session(const Subject &subject, Console console, const std::string &runUnder = "") {
        setenv("LD_PRELOAD", countRepaintsLibrary.c_str(), 1);
        setenv(repaintCountsVariable, counts.path().c_str(), 1);
        setenv("QUILLMERE_RUN_UNDER", runUnder.c_str(), 1);
        started = Clock::now();
        program = std::make_unique<RunningProgram>(subject.binary, console);
        unsetenv("LD_PRELOAD");
        unsetenv("QUILLMERE_RUN_UNDER");
    }

    // Waits for the first repaint of all three windows to be on the screen,
    // and, for a program that reports, in its report too; milliseconds after
    // the process was started, each.
    std::pair<double, double> waitForStartUp(bool reports) {
        double onScreen = -1;
        double reported = reports ? -1 : 0;
        std::string report;
        while ((onScreen < 0 || reported < 0) && Clock::now() - started < 60s) {
            report += drain(*program);
            if (reported < 0 &&
                report.find("Drawing Main Window contents...\n") != std::string::npos &&
                report.find("Drawing SubWindow 1 contents.\n") != std::string::npos &&
                report.find("Drawing SubWindow 2 contents.\n") != std::string::npos) {
                reported = millisecondsSinceStart();
            }
            if (onScreen < 0 && paintedOnScreen()) {
                onScreen = millisecondsSinceStart();
            }
        }
        windows = screenUser::findWindows();
        return {onScreen, reported};
    }

    // Waits until the program has used no CPU for a while, reading its report
    // meanwhile so that it never waits on its output.
    void settle() {
        std::chrono::microseconds last = cpuTime(program->pid());
        for (int still = 0; still < 4;) {
            program->readToEnd(50ms);
            const std::chrono::microseconds now = cpuTime(program->pid());
            still = now == last ? still + 1 : 0;
            last = now;
        }
    }

    int repaints(int window) const { return counts.of(window); }

    RepaintCounts counts;
    Clock::time_point started;
    std::unique_ptr<RunningProgram> program;
    ProgramWindows windows{};

  private:
    double millisecondsSinceStart() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }

    // Subwindow 1 blue and subwindow 2 yellow at their corners, inside the frame.
    bool paintedOnScreen() {
        Display *display = virtualScreen::connection();
        // A column from subwindow 1's top-left corner to subwindow 2's.
        const int x = startUpMainWindow.x + startUpSubWindow1.x + 2;
        const int top = startUpMainWindow.y + startUpSubWindow1.y + 2;
        const int bottom = startUpMainWindow.y + startUpSubWindow2.y + 2;
        XImage *image = XGetImage(display, DefaultRootWindow(display), x, top, 1,
                                  static_cast<unsigned>(bottom - top + 1), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const bool painted = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0x0000FF &&
                             (XGetPixel(image, 0, bottom - top) & 0xFFFFFF) == 0xFFFF00;
        XDestroyImage(image);
        return painted;
    }
};

// Each window's repaints so far, by window identifier less one.
std::vector<int> repaintsSoFar(const Session &session) {
    return {session.repaints(1), session.repaints(2), session.repaints(3)};
}

double cpuMilliseconds(const Session &session) {
    return std::chrono::duration<double, std::milli>(cpuTime(session.program->pid())).count();
}

// Types `count` keys in subwindow 1, each seen repainted before the next.
void typeKeys(Session &session, int count) {
    screenUser::movePointerInto(session.windows.subWindow1, 10, 10);
    session.settle();
    for (int key = 0; key < count; ++key) {
        const int before = session.repaints(2);
        screenUser::typeKey(XK_a + key % 26);
        const auto deadline = Clock::now() + 10s;
        while (session.repaints(2) == before && Clock::now() < deadline) {
            drain(*session.program);
        }
    }
    session.settle();
}

// Drags in subwindow 1 through `count` positions, a hundred at a time.
void drag(Session &session, int count) {
    screenUser::movePointerInto(session.windows.subWindow1, 10, 10);
    screenUser::pressButton(Button1);
    session.settle();
    for (int event = 0; event < count; ++event) {
        screenUser::movePointerInto(session.windows.subWindow1, 20 + event % 200,
                                    20 + (event / 200) % 200);
        if (event % 100 == 99) {
            drain(*session.program);
        }
    }
    session.settle();
    screenUser::releaseButton(Button1);
}

// The goals, each with the reason it is missed where measurements showed one.
const Goal startUpGoal = ratioAtMost(1.05);
const Goal cpuGoal = ratioAtMost(1.10);
const Goal dragGoal = ratioAtMost(
    1.10, "the floor writes nothing for drag events, and the toolkit's own work per event is "
          "small, so the two print calls of each report line (the label's and the message's, "
          "each written out at once on a terminal) stand out.");
const Goal repaintGoal = noMoreThanTheOther();
const Goal resizeRepaintGoal = noMoreThanTheOther(
    "the floor has no layout logic, so its subwindows never change size and are never "
    "repainted. In quillmere the main window repaints for its new size and again when the X "
    "server exposes the frame that the moved subwindows uncover, which the toolkit does on a "
    "later pass; each subwindow repaints for its new size, and once more when its exposure "
    "comes in a pass of its own.");
const Goal idleGoal = {"0", [](double ours, double) { return ours == 0; }, ""};
const Goal memoryGoal = {"≤ other + 1",
                         [](double ours, double theirs) { return ours <= theirs + 1; }, ""};

std::vector<Figure> figures;

void record(const std::string &measure, const std::string &unit, const Goal &goal,
            const std::string &program, double value, const std::string &other = "floor") {
    auto row = std::find_if(figures.begin(), figures.end(),
                            [&measure](const Figure &figure) { return figure.measure == measure; });
    if (row == figures.end()) {
        figures.push_back({measure, unit, goal, other, {}});
        row = figures.end() - 1;
    }
    row->samples[program].push_back(value);
}

// One run of each measurement that wall and CPU clocks make, for one program.
void measureRun(const Subject &subject) {
    const bool reports = subject.name == "quillmere";
    for (const Console console : {Console::terminal, Console::file}) {
        const std::string on = console == Console::terminal ? "terminal" : "file";
        Session session(subject, console);
        const auto [onScreen, reported] = session.waitForStartUp(reports);
        session.settle();
        if (console == Console::terminal) {
            record("start-up, on screen", "ms", startUpGoal, subject.name, onScreen);
            if (reports) {
                record("start-up, in the report", "ms", Goal{}, subject.name, reported);
            }
            for (const int window : windowIds) {
                record("repaints at start-up, window " + std::to_string(window), "", repaintGoal,
                       subject.name, session.repaints(window));
            }
        }

        const std::vector<int> keysBefore = repaintsSoFar(session);
        double cpu = cpuMilliseconds(session);
        typeKeys(session, 1000);
        record("CPU per 1,000 keys, " + on, "ms", cpuGoal, subject.name,
               cpuMilliseconds(session) - cpu);
        if (console == Console::terminal) {
            for (const int window : windowIds) {
                record("repaints per key, window " + std::to_string(window), "", repaintGoal,
                       subject.name, (session.repaints(window) - keysBefore[window - 1]) / 1000.0);
            }
        }

        // Ten thousand, so that the clock's ten-millisecond ticks do not matter.
        cpu = cpuMilliseconds(session);
        drag(session, 10000);
        record("CPU per 1,000 drag events, " + on, "ms", dragGoal, subject.name,
               (cpuMilliseconds(session) - cpu) / 10);
        if (console == Console::file) {
            continue;
        }

        const std::vector<int> resizeBefore = repaintsSoFar(session);
        for (int resize = 0; resize < 10; ++resize) {
            const int grown = resize % 2 == 0 ? 100 : 0;
            screenUser::resize(session.windows.main, startUpMainWindow.width + grown,
                               startUpMainWindow.height + grown);
            session.settle();
        }
        for (const int window : windowIds) {
            record("repaints per resize, window " + std::to_string(window), "", resizeRepaintGoal,
                   subject.name, (session.repaints(window) - resizeBefore[window - 1]) / 10.0);
        }

        cpu = cpuMilliseconds(session);
        session.program->readToEnd(10s);
        record("CPU over 10 s idle", "ms", idleGoal, subject.name, cpuMilliseconds(session) - cpu);
        record("peak resident memory", "MiB", memoryGoal, subject.name,
               statusKiB(session.program->pid(), "VmHWM") / 1024.0);
    }
}

// Microseconds from each single XTEST motion, button 1 held, until the
// program's report of it has been read: `count` motions, one at a time, in a
// 100 x 100 square from (x, y) on the screen. `reportOf` gives the text that
// ends the report of a motion by (dx, dy) from there.
std::vector<double> reportLatencies(RunningProgram &program, int x, int y, int count,
                                    const std::string &pressed,
                                    const std::function<std::string(int dx, int dy)> &reportOf) {
    screenUser::movePointerTo(x, y);
    screenUser::pressButton(Button1);
    program.readThrough(pressed);
    std::vector<double> latencies;
    for (int event = 1; event <= count; ++event) {
        // Each position differs from the one before, so each is an event.
        const int dx = event % 100;
        const int dy = event / 100 % 100;
        const auto sent = Clock::now();
        screenUser::movePointerTo(x + dx, y + dy);
        if (!program.readThrough(reportOf(dx, dy))) {
            std::cerr << "no report of the motion to (" << x + dx << ", " << y + dy << ")\n";
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    screenUser::releaseButton(Button1);
    return latencies;
}

// Where the motions go: well inside subwindow 1 and, for xev, clear of its
// inner window.
constexpr int latencyX = startUpMainWindow.x + startUpSubWindow1.x + 100;
constexpr int latencyY = startUpMainWindow.y + startUpSubWindow1.y + 100;
constexpr int latencyEvents = 300;

void recordLatencies(const std::string &program, const std::vector<double> &latencies) {
    record("drag report latency, median", "µs", Goal{}, program, median(latencies), "xev");
    record("drag report latency, 95th percentile", "µs", Goal{}, program,
           percentile(latencies, 0.95), "xev");
}

// Quillmere's drag lines, on a terminal.
void measureLatency(const Subject &quillmere) {
    Session session(quillmere, Console::terminal);
    session.waitForStartUp(true);
    session.settle();
    const int insideX = latencyX - startUpMainWindow.x - startUpSubWindow1.x;
    const int insideY = latencyY - startUpMainWindow.y - startUpSubWindow1.y;
    recordLatencies("quillmere",
                    reportLatencies(*session.program, latencyX, latencyY, latencyEvents,
                                    "SubWindow 1: Mouse Left Button Pressed (Down)...\n",
                                    [&](int dx, int dy) {
                                        return "SubWindow 1: Mouse Drag Position: " +
                                               std::to_string(insideX + dx) + ", " +
                                               std::to_string(insideY + dy) + ".\n";
                                    }));
}

// xev's MotionNotify blocks, on a terminal, its window where quillmere's is.
void measureXevLatency() {
    const Rect &main = startUpMainWindow;
    RunningProgram xev("xev", Console::terminal,
                       {"-geometry",
                        std::to_string(main.width) + "x" + std::to_string(main.height) + "+" +
                            std::to_string(main.x) + "+" + std::to_string(main.y),
                        "-event", "mouse"});
    const std::optional<std::string> opened = xev.readThrough("inner window is");
    const size_t at = opened ? opened->find("Outer window is ") : std::string::npos;
    if (at == std::string::npos) {
        std::cerr << "xev did not say which window it opened\n";
        return;
    }
    const Window window = std::stoul(opened->substr(at + 16), nullptr, 16);
    waitUntil([window] { return screenUser::isShown(window); });
    recordLatencies("xev", reportLatencies(xev, latencyX, latencyY, latencyEvents,
                                           "ButtonPress event", [](int dx, int dy) {
                                               // By the root's coordinates, which do not
                                               // depend on xev's border.
                                               return "root:(" + std::to_string(latencyX + dx) +
                                                      "," + std::to_string(latencyY + dy) +
                                                      "),\n    state 0x100, is_hint 0, "
                                                      "same_screen YES\n";
                                           }));
}

// Instructions spent on a batch of events, counted by callgrind with
// collection switched on for the batch alone.
double instructions(const Subject &subject, const std::function<void(Session &)> &batch) {
    char name[] = "/tmp/quillmere-callgrind-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    Session session(subject, Console::file,
                    std::string("valgrind --tool=callgrind --instr-atstart=no "
                                "--callgrind-out-file=") +
                        name);
    session.waitForStartUp(false);
    session.settle();
    const std::string pid = std::to_string(session.program->pid());
    std::system(("callgrind_control -i on " + pid + " >/dev/null 2>&1").c_str());
    batch(session);
    std::system(("callgrind_control -i off " + pid + " >/dev/null 2>&1").c_str());
    screenUser::closeFromWindowManager(session.windows.main);
    session.program->waitForExit(120s);
    std::ifstream out(name);
    double total = -1;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            total = std::stod(line.substr(line.find(':') + 1));
        }
    }
    unlink(name);
    return total;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::cerr << "usage: measure QUILLMERE FLOOR COUNT_REPAINTS_LIBRARY [RUNS]\n";
        return 2;
    }
    countRepaintsLibrary = argv[3];
    const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
    const std::vector<Subject> subjects = {{"quillmere", argv[1]}, {"floor", argv[2]}};
    if (!virtualScreen::use(virtualScreen::startServer(), nullptr)) {
        std::cerr << "cannot start Xvfb\n";
        return 1;
    }
    // A first start of each, unmeasured, so that neither pays for what the
    // X server and the caches do once.
    for (const Subject &subject : subjects) {
        Session(subject, Console::file).waitForStartUp(false);
    }
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first, so that neither always has the
        // machine fresher.
        for (int turn = 0; turn < 2; ++turn) {
            const Subject &subject = subjects[(run + turn) % 2];
            std::cerr << "run " << run + 1 << " of " << runs << ": " << subject.name << "\n";
            measureRun(subject);
        }
        // The latency against xev, alternating likewise.
        for (int turn = 0; turn < 2; ++turn) {
            if ((run + turn) % 2 == 0) {
                measureLatency(subjects[0]);
            } else {
                measureXevLatency();
            }
        }
    }
    // The software renderer without a JIT, for both alike, keeps callgrind to
    // minutes.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    for (const Subject &subject : subjects) {
        std::cerr << "instructions: " << subject.name << "\n";
        record("instructions per 1,000 keys", "M", cpuGoal, subject.name,
               instructions(subject, [](Session &session) { typeKeys(session, 100); }) * 10 / 1e6);
        record("instructions per 1,000 drag events", "M", dragGoal, subject.name,
               instructions(subject, [](Session &session) { drag(session, 1000); }) / 1e6);
    }
    virtualScreen::stopUsing();
    std::cout << table(figures) << "\nThe latency rows set quillmere's drag lines against xev's "
              << "MotionNotify reports, both on a terminal: " << latencyEvents
              << " single motions a run, each timed from the motion sent until its report "
                 "is read.\n";
}
