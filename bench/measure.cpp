// The benchmark's driver: what to run and in what order, and the goals. It
// measures quillmere against the floor program on a private X server, and
// its drag lines' latency against xev's, alternating the programs, and
// prints the table. Usage:
//   measure QUILLMERE FLOOR PLAIN_XLIB COUNT_REPAINTS_LIBRARY [ROUNDS]

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "harness/virtual_screen.h"
#include "instructions.h"
#include "latency.h"
#include "session.h"
#include "table.h"
#include "workloads.h"

namespace {

// The goals. A reason is given only where the benchmark measures it; the
// resize repaints' is the floor's design: it has no layout logic.
const Goal startUpGoal = ratioAtMost(1.05);
const Goal cpuGoal = ratioAtMost(1.10);
const Goal dragGoal = ratioAtMost(1.10);
const Goal repaintGoal = noMoreThanTheOther();
const Goal resizeRepaintGoal = noMoreThanTheOther(
    "the floor has no layout logic, so its subwindows never change size and are never "
    "repainted. In quillmere the main window repaints for its new size and again when the X "
    "server exposes the frame that the moved subwindows uncover, which the toolkit does on a "
    "later pass; each subwindow repaints for its new size, and once more when its exposure "
    "comes in a pass of its own.");
const Goal idleGoal = {"0", [](double ours, double) { return ours; }, 0, ""};
const Goal memoryGoal = {"≤ other + 1", [](double ours, double theirs) { return ours - theirs; }, 1,
                         ""};
const Goal latencyGoal = ratioAtMost(1.00);

// A burst's crossings cost what one does however many wait behind them.
const Goal burstGoal = ratioAtMost(1.00);
const Goal pacedCrossingGoal = ratioAtMost(1.50);

constexpr int latencyEvents = 300;

// Crossings of the main window sent in bursts of each size, and how many
// bursts of it, so that each size comes to some ten thousand crossings.
constexpr std::pair<int, int> crossingBursts[] = {{250, 40}, {1000, 10}, {4000, 3}};
constexpr int pacedCrossings = 2000;

std::vector<Figure> figures;

std::string withThousands(int number) {
    return number >= 1000 ? std::to_string(number / 1000) + "," +
                                std::to_string(number % 1000 + 1000).substr(1)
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

void recordPerWindow(const std::string &measure, const Goal &goal, const std::string &program,
                     const std::vector<int> &before, const Session &session, double per) {
    for (const int window : windowIds) {
        record(measure + ", window " + std::to_string(window), "", goal, program,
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

// Milliseconds of CPU per thousand drag events, over ten thousand.
double cpuPerThousandDrags(Session &session) {
    const double cpu = session.cpuMilliseconds();
    drag(session, 10000);
    return (session.cpuMilliseconds() - cpu) / 10;
}

// The plain-Xlib program prints the drag lines and nothing else: the least
// an X client that prints them can cost.
const std::string plainXlib = "plain Xlib";

std::string againstPlainXlib(const std::string &on) {
    return "CPU per 1,000 drag events, " + on + ", against plain Xlib";
}

void measurePlainXlib(const Subject &subject) {
    for (const Console console : {Console::terminal, Console::file}) {
        Session session(subject, console);
        session.waitForStartUp(false);
        session.settle();
        record(againstPlainXlib(console == Console::terminal ? "terminal" : "file"), "ms", Goal{},
               subject.name, cpuPerThousandDrags(session), plainXlib);
    }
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
            recordPerWindow("repaints at start-up", repaintGoal, subject.name, {0, 0, 0}, session,
                            1);
        }

        const std::vector<int> keysBefore = session.repaintsSoFar();
        double cpu = session.cpuMilliseconds();
        typeKeys(session, 1000);
        record("CPU per 1,000 keys, " + on, "ms", cpuGoal, subject.name,
               session.cpuMilliseconds() - cpu);
        if (console == Console::terminal) {
            recordPerWindow("repaints per key", repaintGoal, subject.name, keysBefore, session,
                            1000);
        }

        const double drags = cpuPerThousandDrags(session);
        record("CPU per 1,000 drag events, " + on, "ms", dragGoal, subject.name, drags);
        if (reports) {
            record(againstPlainXlib(on), "ms", Goal{}, subject.name, drags, plainXlib);
        }
        if (console == Console::file) {
            measureCrossings(session, subject.name);
            continue;
        }

        const std::vector<int> resizeBefore = session.repaintsSoFar();
        resize(session, 10);
        recordPerWindow("repaints per resize", resizeRepaintGoal, subject.name, resizeBefore,
                        session, 10);

        cpu = session.cpuMilliseconds();
        session.program->readToEnd(std::chrono::seconds(10));
        record("CPU over 10 s idle", "ms", idleGoal, subject.name, session.cpuMilliseconds() - cpu);
        record("peak resident memory", "MiB", memoryGoal, subject.name,
               statusKiB(session.program->pid(), "VmHWM") / 1024.0);
    }
}

void measureLatency(const Subject &quillmere) {
    const Latencies latencies = reportLatencies(quillmere.binary, latencyEvents);
    for (const auto &[program, spans] :
         {std::pair{"quillmere", &latencies.quillmere}, std::pair{"xev", &latencies.xev}}) {
        record("drag report latency, median", "µs", latencyGoal, program, median(*spans), "xev");
        record("drag report latency, 95th percentile", "µs", Goal{}, program,
               percentile(*spans, 0.95), "xev");
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 5) {
        std::cerr << "usage: measure QUILLMERE FLOOR PLAIN_XLIB COUNT_REPAINTS_LIBRARY [ROUNDS]\n";
        return 2;
    }
    countRepaintsWith(argv[4]);
    const int runs = argc > 5 ? std::atoi(argv[5]) : 7;
    const Subject plain = {plainXlib, argv[3]};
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
        std::cerr << "run " << run + 1 << " of " << runs << ": " << plainXlib << "\n";
        measurePlainXlib(plain);
        measureLatency(subjects[0]);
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
              << "MotionNotify reports, both on a terminal, each program on an X server of its "
                 "own: "
              << latencyEvents
              << " single motions a run, the two programs taking turns motion by motion, each "
                 "timed from the flush that sends the motion until its report is read.\n";
}
