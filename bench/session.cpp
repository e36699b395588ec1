// One program's run for the benchmark: its repaint counts, CPU time, write
// calls and memory.

#include "session.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "expected_layout.h"
#include "expected_windows.h"
#include "harness/virtual_screen.h"
#include "repaint_counts.h"

namespace {

using namespace std::chrono_literals;

// Runs one program with a preloaded library and measures it from outside. The library's path kept
// here has to be set before a Session is built, since the constructor puts it into the child's
// LD_PRELOAD beside the path of a zeroed counts file. Repaints and reshapes are then read from
// that file, CPU time and write calls from /proc. waitForStartUp also fills in the windows that
// the workloads act on, so it comes before them, and settle takes CPU time standing still as the
// end of work.
std::string countRepaintsLibrary;

// Each thread's time on a CPU, in nanoseconds, as the scheduler counts it:
// finer than the clock ticks of the process's user and system times, which
// would swamp figures of a few milliseconds.
std::chrono::microseconds cpuTime(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    long long nanoseconds = 0;
    // With an error code the iterator starts at its end where the process has no such directory,
    // which gives a total of 0 and not an exception.
    std::error_code gone;
    for (const auto &task : std::filesystem::directory_iterator(tasks, gone)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        // The first number in the file is the time on a CPU; a thread that ended since the listing
        // fails this read and adds nothing.
        if (schedstat >> onCpu) {
            nanoseconds += onCpu;
        }
    }
    return std::chrono::microseconds(nanoseconds / 1000);
}

// Subwindow 1 and subwindow 2 in their backgrounds at their corners, inside
// the frame.
bool paintedOnScreen() {
    Display *display = virtualScreen::connection();
    // A column from subwindow 1's top-left corner to subwindow 2's.
    const int x = startUpMainWindow.x + startUpSubWindow1.x + 2;
    const int top = startUpMainWindow.y + startUpSubWindow1.y + 2;
    const int bottom = startUpMainWindow.y + startUpSubWindow2.y + 2;
    // One column serves both windows only while this x lies within both and subwindow 2 starts
    // below subwindow 1, as the height must be positive.
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, top, 1,
                              static_cast<unsigned>(bottom - top + 1), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    // The mask drops whatever lies above the 24 colour bits. Row 0 is in subwindow 1 and row
    // `bottom - top`, the image's last, in subwindow 2.
    const bool painted =
        (XGetPixel(image, 0, 0) & 0xFFFFFF) == expectedWindows[1].background &&
        (XGetPixel(image, 0, bottom - top) & 0xFFFFFF) == expectedWindows[2].background;
    XDestroyImage(image);
    return painted;
}

bool reportedEveryRepaint(const std::string &report) {
    for (const ExpectedWindow &window : expectedWindows) {
        if (report.find(window.repaintLine) == std::string::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

void countRepaintsWith(const std::string &library) { countRepaintsLibrary = library; }

RepaintCounts::RepaintCounts() {
    // mkstemp writes the name it chose over the X's, so this is a writable array, copied to
    // `path_` only afterwards. Where it fails, the write to descriptor -1 fails too and throws.
    char name[] = "/tmp/quillmere-repaints-XXXXXX";
    fd_ = mkstemp(name);
    path_ = name;
    const int zeros[countSlots] = {};
    if (write(fd_, zeros, sizeof zeros) != sizeof zeros) {
        throw std::runtime_error("cannot make the repaint counts file");
    }
}

RepaintCounts::~RepaintCounts() {
    close(fd_);
    unlink(path_.c_str());
}

int RepaintCounts::repaintsOf(int window) const { return at(window); }
int RepaintCounts::reshapesOf(int window) const { return at(reshapeCountsAt + window); }

// Reads at an offset of its own, without moving the descriptor's position: slot 3 is at byte 12
// with four-byte ints. A short or failed read gives -1, which no count is mistaken for.
int RepaintCounts::at(int slot) const {
    int count = 0;
    return pread(fd_, &count, sizeof count, slot * static_cast<off_t>(sizeof count)) == sizeof count
               ? count
               : -1;
}

std::string drain(RunningProgram &program) { return program.readSome(Clock::now()).value_or(""); }

Session::Session(const Subject &subject, Console console, std::vector<std::string> runUnder)
    : started_(Clock::now()) {
    // `counts_` is built before this body runs, so the file exists by the time its path is handed
    // over; `started_` is taken earlier still, so the times include starting the process.
    program = std::make_unique<RunningProgram>(
        subject.binary, console,
        ProgramOptions{.runUnder = std::move(runUnder),
                       .environment = {{"LD_PRELOAD", countRepaintsLibrary},
                                       {repaintCountsVariable, counts_.path()}}});
}

std::pair<double, double> Session::waitForStartUp(bool reports) {
    double onScreen = -1;
    // A program that does not report starts at 0, which leaves only the screen to wait for.
    double reported = reports ? -1 : 0;
    std::string report;
    // After 60 seconds the wait is given up, and whichever time was not reached stays -1.
    while ((onScreen < 0 || reported < 0) && Clock::now() - started_ < 60s) {
        // Pieces are joined because a repaint line may be split between two reads.
        report += drain(*program);
        if (reported < 0 && reportedEveryRepaint(report)) {
            reported = millisecondsSinceStart();
        }
        if (onScreen < 0 && paintedOnScreen()) {
            onScreen = millisecondsSinceStart();
        }
    }
    windows = screenUser::findWindows();
    return {onScreen, reported};
}

void Session::settle() {
    std::chrono::microseconds last = cpuTime(program->pid());
    // Four equal readings in a row are needed; one that differs sets the count back to 0, so a
    // short pause between two pieces of work does not pass for the end.
    for (int still = 0; still < 4;) {
        program->readToEnd(50ms);
        const std::chrono::microseconds now = cpuTime(program->pid());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

std::vector<int> Session::repaintsSoFar() const { return {repaints(1), repaints(2), repaints(3)}; }

double Session::cpuMilliseconds() const {
    return std::chrono::duration<double, std::milli>(cpuTime(program->pid())).count();
}

long Session::writeCalls() const {
    std::ifstream io("/proc/" + std::to_string(program->pid()) + "/io");
    // The file is pairs of a name with its colon and a number, so each turn reads both to stay in
    // step. -1 where the file or the field cannot be read.
    for (std::string field; io >> field;) {
        long value = 0;
        io >> value;
        if (field == "syscw:") {
            return value;
        }
    }
    return -1;
}

double Session::peakResidentMiB() const { return statusKiB(program->pid(), "VmHWM") / 1024.0; }

double Session::millisecondsSinceStart() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
}
