// The benchmark's driver: what to run and in what order, and the goals. It
// measures quillmere against the floor program and the plain-Xlib reference
// on a private X server, and its drag lines' latency and throughput against
// xev's and the reference's, alternating the programs, and prints the table.
// Usage:
//   measure QUILLMERE FLOOR PLAIN_XLIB COUNT_REPAINTS_LIBRARY [ROUNDS [RUNS]]

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/virtual_screen.h"
#include "instructions.h"
#include "latency.h"
#include "reporter.h"
#include "session.h"
#include "table.h"
#include "throughput.h"
#include "workloads.h"

namespace {

const std::string plainXlib = "plain Xlib";

constexpr Console consoles[] = {Console::terminal, Console::file, Console::pipe};

std::string nameOf(Console console) {
    return console == Console::terminal ? "terminal" : console == Console::file ? "file" : "pipe";
}

std::string writeCallsOn(Console console) {
    return "write calls per 1,000 drag events, " + nameOf(console);
}

Cause reportWrites(Console console) { return {writeCallsOn(console), "the report's write calls"}; }

std::string reshapesOf(int window) {
    return "reshapes per resize, window " + std::to_string(window);
}

// The goals. A cause is named under the table only where the row that
// measures it shows quillmere has more of it.
const Goal startUpGoal = ratioAtMost(1.05);
const Goal cpuGoal = ratioAtMost(1.10);
Goal dragGoal(Console console) { return ratioAtMost(1.10, reportWrites(console)); }
const Goal repaintGoal = noMoreThanTheOther();
// The reshapes are counted for the subwindows alone: the floor's main window
// has no reshape handler of its own to count.
constexpr int reshapedWindows[] = {2, 3};
Goal resizeRepaintGoal(int window) {
    return noMoreThanTheOther(std::find(std::begin(reshapedWindows), std::end(reshapedWindows),
                                        window) != std::end(reshapedWindows)
                                  ? Cause{reshapesOf(window), "the window is reshaped"}
                                  : Cause{});
}
const Goal idleGoal = {"0", [](double ours, double) { return ours; }, 0, {}};
const Goal memoryGoal = {
    "≤ other + 1", [](double ours, double theirs) { return ours - theirs; }, 1, {}};
const Goal latencyGoal = ratioAtMost(1.00);
Goal keptUpGoal(Console console) { return ratioAtLeast(0.90, reportWrites(console)); }
const std::string inDragHandlers = "instructions in the drag handlers per 1,000 drag events";
const Goal dragInstructionsGoal =
    ratioAtMost(1.10, {inDragHandlers, "the drag handlers, which the floor does not have"});

// A burst's crossings cost what one does however many wait behind them.
const Goal burstGoal = ratioAtMost(1.00);
const Goal pacedCrossingGoal = ratioAtMost(1.50);

constexpr int latencyEvents = 300;
constexpr int flatOutEvents = 10000;

// Crossings of the main window sent in bursts of each size, and how many
// bursts of it, so that each size comes to some four thousand crossings.
constexpr std::pair<int, int> crossingBursts[] = {{250, 16}, {1000, 4}, {4000, 1}};
constexpr int pacedCrossings = 2000;

// The drag events after which peak memory is read, the first from start-up.
constexpr int memoryAfter[] = {1000, 10000, 100000};

// The run being measured; each run's figures, once it is over.
RunFigures figures;
std::vector<RunFigures> runs;

std::string withThousands(int number) {
    return number >= 1000
               ? withThousands(number / 1000) + "," + std::to_string(number % 1000 + 1000).substr(1)
               : std::to_string(number);
}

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

void recordPerWindow(const std::string &measure, const std::function<Goal(int)> &goal,
                     const std::string &program, const std::vector<int> &before,
                     const Session &session, double per) {
    for (const int window : windowIds) {
        record(measure + ", window " + std::to_string(window), "", goal(window), program,
               (session.repaints(window) - before[window - 1]) / per);
    }
}

// Microseconds of CPU a crossing, over `count` in bursts of `burst`.
double cpuPerCrossing(Session &session, int count, int burst) {
    const double cpu = session.cpuMilliseconds();
    cross(session, count, burst);
    return (session.cpuMilliseconds() - cpu) * 1000 / count;
}

void measureCrossings(Session &session, const std::string &program) {
    std::map<int, double> perBurst;
    for (const auto &[burst, bursts] : crossingBursts) {
        perBurst[burst] = cpuPerCrossing(session, burst * bursts, burst);
        record("CPU per crossing, bursts of " + withThousands(burst) + ", file", "µs", Goal{},
               program, perBurst[burst]);
    }
    if (program == "quillmere") {
        const std::string measure = "CPU per crossing, bursts of 4,000 against 250, file";
        const std::string shorter = "quillmere, bursts of 250";
        record(measure, "µs", burstGoal, program, perBurst[4000], shorter);
        record(measure, "µs", burstGoal, shorter, perBurst[250], shorter);
    }
    record("CPU per crossing, paced, file", "µs", pacedCrossingGoal, program,
           cpuPerCrossing(session, pacedCrossings, 1));
}

// CPU and write calls per thousand drag events, over ten thousand; the CPU
// set against the floor's and plain Xlib's, the write calls against plain
// Xlib's, the floor's kept for the reasons.
void measureDrags(Session &session, const std::string &program, Console console) {
    holdButton(session);
    const double cpu = session.cpuMilliseconds();
    const long writes = session.writeCalls();
    drag(session, 10000);
    const double perThousand = (session.cpuMilliseconds() - cpu) / 10;
    const double writesPerThousand = static_cast<double>(session.writeCalls() - writes) / 10;
    releaseButton(session);
    const std::string against = "CPU per 1,000 drag events, " + nameOf(console);
    if (program != plainXlib) {
        record(against, "ms", dragGoal(console), program, perThousand);
    }
    if (program != "floor") {
        record(against + ", against plain Xlib", "ms", Goal{}, program, perThousand, plainXlib);
    }
    record(writeCallsOn(console), "", Goal{}, program, writesPerThousand, plainXlib);
}

void measurePlainXlib(const Subject &subject) {
    for (const Console console : consoles) {
        Session session(subject, console);
        session.waitForStartUp(false);
        session.settle();
        measureDrags(session, subject.name, console);
    }
}

void measureResizes(Session &session, const std::string &program) {
    const std::vector<int> before = session.repaintsSoFar();
    std::map<int, int> reshapesBefore;
    for (const int window : reshapedWindows) {
        reshapesBefore[window] = session.reshapes(window);
    }
    constexpr int resizes = 10;
    resize(session, resizes);
    recordPerWindow("repaints per resize", resizeRepaintGoal, program, before, session, resizes);
    for (const int window : reshapedWindows) {
        record(reshapesOf(window), "", Goal{}, program,
               (session.reshapes(window) - reshapesBefore[window]) / double{resizes});
    }
}

// Peak memory as the drag events add up, from a fresh start.
void measureMemory(Session &session, const std::string &program) {
    int sent = 0;
    holdButton(session);
    for (const int after : memoryAfter) {
        flood(session, after - sent);
        sent = after;
        record("peak resident memory after " + withThousands(after) + " drag events", "MiB",
               memoryGoal, program, session.peakResidentMiB());
    }
    releaseButton(session);
}

// One run of each measurement that wall and CPU clocks make, for one program.
void measureRun(const Subject &subject) {
    const bool reports = subject.name == "quillmere";
    const auto always = [](const Goal &goal) { return [goal](int) { return goal; }; };
    for (const Console console : consoles) {
        const std::string on = nameOf(console);
        Session session(subject, console);
        const auto [onScreen, reported] = session.waitForStartUp(reports);
        session.settle();
        if (console == Console::pipe) {
            measureMemory(session, subject.name);
            measureDrags(session, subject.name, console);
            continue;
        }
        if (console == Console::terminal) {
            record("start-up, on screen", "ms", startUpGoal, subject.name, onScreen);
            if (reports) {
                record("start-up, in the report", "ms", Goal{}, subject.name, reported);
            }
            recordPerWindow("repaints at start-up", always(repaintGoal), subject.name, {0, 0, 0},
                            session, 1);
        }

        const std::vector<int> keysBefore = session.repaintsSoFar();
        const double cpu = session.cpuMilliseconds();
        typeKeys(session, 1000);
        record("CPU per 1,000 keys, " + on, "ms", cpuGoal, subject.name,
               session.cpuMilliseconds() - cpu);
        if (console == Console::terminal) {
            recordPerWindow("repaints per key", always(repaintGoal), subject.name, keysBefore,
                            session, 1000);
        }

        measureDrags(session, subject.name, console);
        if (console == Console::file) {
            measureCrossings(session, subject.name);
            continue;
        }
        measureResizes(session, subject.name);
        const double idleFrom = session.cpuMilliseconds();
        session.program->readToEnd(std::chrono::seconds(10));
        record("CPU over 10 s idle", "ms", idleGoal, subject.name,
               session.cpuMilliseconds() - idleFrom);
    }
}

// Latency against xev and plain Xlib, and throughput against plain Xlib, on
// a terminal and a pipe, each program on an X server of its own.
void measureReports(const std::string &quillmere, const std::string &plainXlibBinary, int round) {
    for (const Console console : {Console::terminal, Console::pipe}) {
        const std::string on = nameOf(console);
        Reporter ours("quillmere", quillmere, console);
        Reporter xev("xev", "", console);
        Reporter plain(plainXlib, plainXlibBinary, console);
        const std::vector<std::vector<double>> spans =
            reportLatencies({&ours, &xev, &plain}, latencyEvents);
        const std::string latency = "drag report latency, median, " + on;
        const std::string tail = "drag report latency, 95th percentile, " + on;
        for (const auto &[name, of] :
             {std::pair{"quillmere", &spans[0]}, std::pair{"xev", &spans[1]}}) {
            record(latency, "µs", latencyGoal, name, median(*of), "xev");
            record(tail, "µs", Goal{}, name, percentile(*of, 0.95), "xev");
        }
        for (const auto &[name, of] :
             {std::pair{"quillmere", &spans[0]}, std::pair{plainXlib.c_str(), &spans[2]}}) {
            record(latency + ", against plain Xlib", "µs", Goal{}, name, median(*of), plainXlib);
        }
        // Which goes first alternates round by round.
        Reporter *const inTurn[] = {round % 2 == 0 ? &ours : &plain,
                                    round % 2 == 0 ? &plain : &ours};
        for (Reporter *reporter : inTurn) {
            record("drag events kept up with, " + on, "/s", keptUpGoal(console), reporter->name,
                   keptUpWith(*reporter), plainXlib);
        }
        for (Reporter *reporter : inTurn) {
            record("drag events flat out, " + on, "/s", Goal{}, reporter->name,
                   flatOut(*reporter, flatOutEvents), plainXlib);
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 5) {
        std::cerr << "usage: measure QUILLMERE FLOOR PLAIN_XLIB COUNT_REPAINTS_LIBRARY [ROUNDS "
                     "[RUNS]]\n";
        return 2;
    }
    countRepaintsWith(argv[4]);
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 3;
    const int runCount = argc > 6 ? std::atoi(argv[6]) : 3;
    const std::vector<Subject> subjects = {
        {"quillmere", argv[1]}, {"floor", argv[2]}, {plainXlib, argv[3]}};
    if (!virtualScreen::use(virtualScreen::startServer(), nullptr)) {
        std::cerr << "cannot start Xvfb\n";
        return 1;
    }
    // A first start of each, unmeasured, so that none pays for what the X
    // server and the caches do once.
    for (const Subject &subject : subjects) {
        Session(subject, Console::file).waitForStartUp(false);
    }
    for (int run = 0; run < runCount; ++run) {
        for (int round = 0; round < rounds; ++round) {
            const std::string progress =
                "run " + std::to_string(run + 1) + " of " + std::to_string(runCount) + ", round " +
                std::to_string(round + 1) + " of " + std::to_string(rounds) + ": ";
            // Turning round which goes first, so that none always has the
            // machine fresher.
            for (size_t turn = 0; turn < subjects.size(); ++turn) {
                const Subject &subject =
                    subjects[(static_cast<size_t>(round) + turn) % subjects.size()];
                std::cerr << progress << subject.name << "\n";
                if (subject.name == plainXlib) {
                    measurePlainXlib(subject);
                } else {
                    measureRun(subject);
                }
            }
            std::cerr << progress << "latency and throughput\n";
            measureReports(argv[1], argv[3], round);
        }
        runs.push_back(std::move(figures));
        figures.clear();
    }
    // The software renderer without a JIT, for both alike, keeps callgrind to
    // minutes.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    for (const Subject &subject : {subjects[0], subjects[1]}) {
        std::cerr << "instructions: " << subject.name << "\n";
        record("instructions per 1,000 keys", "M", cpuGoal, subject.name,
               instructions(subject, [](Session &session) { typeKeys(session, 100); }).total * 10 /
                   1e6);
        const Instructions drags =
            instructions(subject, [](Session &session) { drag(session, 1000); }, holdButton,
                         {"mainMotion", "subWindow1Motion", "subWindow2Motion"});
        record("instructions per 1,000 drag events", "M", dragInstructionsGoal, subject.name,
               drags.total / 1e6);
        record(inDragHandlers, "M", Goal{}, subject.name, drags.inFunctions / 1e6);
    }
    // Instruction counts do not vary: they are counted once.
    runs.push_back(std::move(figures));
    virtualScreen::stopUsing();
    std::cout << table(runs) << "\nThe peak memory rows count drag events from start-up, sent "
              << "in bursts of a thousand as fast as the X server takes them, on a pipe. The "
                 "latency and throughput rows run each program on an X server of its own. "
                 "Latency: "
              << latencyEvents
              << " single motions a run, the programs taking turns motion by motion, each timed "
                 "from the flush that sends the motion until its report is read; xev's report "
                 "is its MotionNotify lines. Kept up with: the highest of the rates from 4,000 "
                 "motions a second, up by half each step to "
              << withThousands(static_cast<int>(std::lround(fastestRateOffered)))
              << ", offered evenly for a fifth of a second, at which the last motion's report "
                 "is read within 5 ms of it. Flat out: "
              << withThousands(flatOutEvents)
              << " motions sent as fast as the X server takes them, from the first sent to the "
                 "last reported.\n";
}
