// Measures quillmere against the floor program side by side, on a private X
// server, alternating the two, and prints a Markdown table of medians and
// spreads with the ratio quillmere / floor. Usage:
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
#include <thread>
#include <vector>

#include "harness/running_program.h"
#include "harness/screen_user.h"
#include "harness/virtual_screen.h"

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
        const int zeros[16] = {};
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

// One run of one program on the private server, its repaints counted.
class Session {
  public:
    Session(const Subject &subject, Console console, const std::string &runUnder = "") {
        setenv("LD_PRELOAD", countRepaintsLibrary.c_str(), 1);
        setenv("QUILLMERE_REPAINT_COUNTS", counts.path().c_str(), 1);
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
            report += program->drain();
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
        std::chrono::microseconds last = program->cpuTime();
        for (int still = 0; still < 4;) {
            program->readToEnd(50ms);
            const std::chrono::microseconds now = program->cpuTime();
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
        XImage *image = XGetImage(display, DefaultRootWindow(display), 530 + 27, 186 + 27, 1, 283,
                                  AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const bool painted = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0x0000FF &&
                             (XGetPixel(image, 0, 282) & 0xFFFFFF) == 0xFFFF00;
        XDestroyImage(image);
        return painted;
    }
};

// Each window's repaints so far, by window identifier less one.
std::vector<int> repaintsSoFar(const Session &session) {
    return {session.repaints(1), session.repaints(2), session.repaints(3)};
}

double cpuMilliseconds(const Session &session) {
    return std::chrono::duration<double, std::milli>(session.program->cpuTime()).count();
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
            session.program->drain();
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
            session.program->drain();
        }
    }
    session.settle();
    screenUser::releaseButton(Button1);
}

// The figures of one kind: each run's value, for each program.
using Samples = std::map<std::string, std::vector<double>>;

struct Figure {
    std::string measure;
    std::string unit;
    std::string goal;
    Samples samples;
};

std::vector<Figure> figures;

Figure &figure(const std::string &measure, const std::string &unit, const std::string &goal) {
    for (Figure &existing : figures) {
        if (existing.measure == measure) {
            return existing;
        }
    }
    figures.push_back({measure, unit, goal, {}});
    return figures.back();
}

void record(const std::string &measure, const std::string &unit, const std::string &goal,
            const std::string &program, double value) {
    figure(measure, unit, goal).samples[program].push_back(value);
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
            record("start-up, on screen", "ms", "≤ 1.05", subject.name, onScreen);
            if (reports) {
                record("start-up, in the report", "ms", "", subject.name, reported);
            }
            for (const int window : windowIds) {
                record("repaints at start-up, window " + std::to_string(window), "", "no more",
                       subject.name, session.repaints(window));
            }
        }

        const std::vector<int> keysBefore = repaintsSoFar(session);
        double cpu = cpuMilliseconds(session);
        typeKeys(session, 1000);
        record("CPU per 1,000 keys, " + on, "ms", "≤ 1.10", subject.name,
               cpuMilliseconds(session) - cpu);
        if (console == Console::terminal) {
            for (const int window : windowIds) {
                record("repaints per key, window " + std::to_string(window), "", "no more",
                       subject.name, (session.repaints(window) - keysBefore[window - 1]) / 1000.0);
            }
        }

        // Ten thousand, so that the clock's ten-millisecond ticks do not matter.
        cpu = cpuMilliseconds(session);
        drag(session, 10000);
        record("CPU per 1,000 drag events, " + on, "ms", "≤ 1.10", subject.name,
               (cpuMilliseconds(session) - cpu) / 10);
        if (console == Console::file) {
            continue;
        }

        const std::vector<int> resizeBefore = repaintsSoFar(session);
        for (int resize = 0; resize < 10; ++resize) {
            const bool larger = resize % 2 == 0;
            screenUser::resize(session.windows.main, larger ? 406 : 306, larger ? 495 : 395);
            session.settle();
        }
        for (const int window : windowIds) {
            record("repaints per resize, window " + std::to_string(window), "", "no more",
                   subject.name, (session.repaints(window) - resizeBefore[window - 1]) / 10.0);
        }

        cpu = cpuMilliseconds(session);
        session.program->readToEnd(10s);
        record("CPU over 10 s idle", "ms", "0", subject.name, cpuMilliseconds(session) - cpu);
        record("peak resident memory", "MiB", "≤ floor + 1", subject.name,
               session.program->peakResidentKiB() / 1024.0);
    }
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median, and the lowest and highest run where they differ.
std::string describe(const std::vector<double> &values, const std::string &unit) {
    if (values.empty()) {
        return "–";
    }
    const double middle = median(values);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    std::ostringstream text;
    text << std::fixed;
    text.precision(middle >= 100 || middle == static_cast<int>(middle) ? 0 : 2);
    text << middle << (unit.empty() ? "" : " " + unit);
    if (*lowest != *highest) {
        text << " (" << *lowest << "–" << *highest << ")";
    }
    return text.str();
}

void printTable() {
    std::cout << "| measure | quillmere | floor | quillmere / floor | goal |\n"
              << "|---|---|---|---|---|\n";
    for (Figure &row : figures) {
        const double ours = median(row.samples["quillmere"]);
        const double floor = median(row.samples["floor"]);
        std::ostringstream ratio;
        ratio.precision(3);
        if (floor > 0) {
            ratio << std::fixed << ours / floor;
        } else {
            ratio << (ours == 0 ? "=" : "–");
        }
        std::cout << "| " << row.measure << " | " << describe(row.samples["quillmere"], row.unit)
                  << " | " << describe(row.samples["floor"], row.unit) << " | " << ratio.str()
                  << " | " << row.goal << " |\n";
    }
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
    }
    // The software renderer without a JIT, for both alike, keeps callgrind to
    // minutes.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    for (const Subject &subject : subjects) {
        std::cerr << "instructions: " << subject.name << "\n";
        record("instructions per 1,000 keys", "M", "≤ 1.10", subject.name,
               instructions(subject, [](Session &session) { typeKeys(session, 100); }) * 10 / 1e6);
        record("instructions per 1,000 drag events", "M", "≤ 1.10", subject.name,
               instructions(subject, [](Session &session) { drag(session, 1000); }) / 1e6);
    }
    virtualScreen::stopUsing();
    printTable();
}
