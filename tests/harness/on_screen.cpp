// The program on the suite's own X server, read through markers and barriers.

#include "harness/on_screen.h"

#include <algorithm>
#include <thread>

void OnScreen::SetUp() {
    screenUser::movePointerTo(0, 0);
    screenUser::putBackTheKeyboard();
}

void OnScreen::launch(Console console, std::vector<std::string> arguments) {
    program = std::make_unique<RunningProgram>(console, std::move(arguments));
    windows = screenUser::findWindows();
}

void OnScreen::start(Console console, std::vector<std::string> arguments) {
    launch(console, std::move(arguments));
    startUpReport = readThrough(subWindow2Drawn);
    startUpReport += settle();
}

std::string OnScreen::readThrough(const std::string &text) {
    std::optional<std::string> read = program->readThrough(text);
    if (!read) {
        ADD_FAILURE() << "the report did not show " << testing::PrintToString(text)
                      << "; unread: " << testing::PrintToString(program->readToEnd({}))
                      << "; errors: " << program->errors();
        return {};
    }
    transcript += *read;
    return *read;
}

// Takes one `line` out of `read`; false when there is none.
static bool takeOut(std::string &read, const std::string &line) {
    const size_t at = read.find(line);
    if (at == std::string::npos) {
        return false;
    }
    read.erase(at, line.size());
    return true;
}

// A repaint of the main window asked for after a marker, and a second marker
// after that repaint: every event queued before the first marker has been
// handled, and so have the repaints it brought, since the toolkit handles
// every queued event before it repaints.
std::string OnScreen::readPastBarrier() {
    std::string read = readUpToMarker();
    screenUser::expose(windows.main);
    read += readThrough(mainDrawn);
    read += readUpToMarker();
    return read;
}

// The toolkit often paints subwindow 2 once before the X server has mapped it
// and once more for its first exposure. That exposure is queued before the
// first marker, which is sent once the window is shown, so past the barrier
// start-up is over, and from then on every line is one a test asked for.
std::string OnScreen::settle() {
    std::string read = readPastBarrier();
    const std::string whole = read;
    if (repaintsAgainAtStartUp) {
        for (const ExpectedWindow &window : expectedWindows) {
            while (takeOut(read, window.repaintLine)) {
            }
        }
        return read;
    }
    takeOut(read, subWindow2Drawn);
    if (!takeOut(read, mainDrawn) || read.find("Drawing ") != std::string::npos) {
        ADD_FAILURE() << "settling start-up read " << testing::PrintToString(whole);
    }
    return read;
}

std::string OnScreen::readUntilShown(const std::vector<std::string> &lines) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    std::string report;
    for (const std::string &line : lines) {
        while (report.find(line) == std::string::npos) {
            std::optional<std::string> more = program->readSome(deadline);
            if (!more) {
                ADD_FAILURE() << "the report did not show " << testing::PrintToString(line)
                              << "; read: " << testing::PrintToString(report)
                              << "; errors: " << program->errors();
                return report;
            }
            transcript += *more;
            report += *more;
        }
    }
    return report + readUpToMarker();
}

std::string OnScreen::readToEnd() {
    std::string read = program->readToEnd();
    transcript += read;
    return read;
}

namespace {

// A marker's horizontal position: no pointer can be that far left of the main
// window, whose own position X keeps above it, so no real drag line has it.
constexpr int markerX = -32768;

// A marker's line up to its number.
std::string markerStart() {
    const std::string line = dragLine(expectedWindows[0].label, markerX, 0);
    return line.substr(0, line.rfind(' ') + 1);
}

} // namespace

std::string withoutMarkers(const std::string &report) {
    const std::string start = markerStart();
    std::string kept;
    for (size_t line = 0, end; line < report.size(); line = end) {
        end = report.find('\n', line);
        end = end == std::string::npos ? report.size() : end + 1;
        if (report.compare(line, start.size(), start) != 0) {
            kept.append(report, line, end - line);
        }
    }
    return kept;
}

std::string OnScreen::readUpToMarker() {
    // Numbered, the same again every thirty thousand.
    const int number = markers_++ % 30000;
    screenUser::sendDrag(windows.main, markerX, number);
    const std::string marker = dragLine(expectedWindows[0].label, markerX, number);
    std::string report = readThrough(marker);
    return report.substr(0, report.size() - std::min(report.size(), marker.size()));
}

// Complains unless the main window rests at an accepted size, reported last,
// with the subwindows laid out exactly for it.
static std::string checkRestingLayout(const ProgramWindows &windows, const std::string &report) {
    const Rect main = screenUser::geometry(windows.main);
    const Rect top = screenUser::geometry(windows.subWindow1);
    const Rect bottom = screenUser::geometry(windows.subWindow2);
    const std::string sizeLine = mainSizeLine(main.width, main.height);
    const size_t lastSize = report.rfind(mainSizeStart);
    if (main.width < minimumMainWindow.width || main.height < minimumMainWindow.height) {
        return "the main window rests at " + testing::PrintToString(main);
    }
    if (lastSize == std::string::npos || report.compare(lastSize, sizeLine.size(), sizeLine)) {
        return "the last size reported is not " + sizeLine;
    }
    if (top != expectedSubWindow1(main.width, main.height) ||
        bottom != expectedSubWindow2(main.width, main.height)) {
        return "subwindows at " + testing::PrintToString(top) + " and " +
               testing::PrintToString(bottom) + " in " + testing::PrintToString(main);
    }
    return "";
}

std::string OnScreen::awaitRestingLayout() {
    return eventually([this] {
        readUpToMarker();
        return checkRestingLayout(windows, transcript);
    });
}

const std::string &OnScreen::drawnLine(Window window) const {
    return window == windows.subWindow1   ? subWindow1Drawn
           : window == windows.subWindow2 ? subWindow2Drawn
                                          : mainDrawn;
}

Window InEachWindow::window() const {
    const Window all[] = {windows.main, windows.subWindow1, windows.subWindow2};
    return all[GetParam()];
}

void InEachWindow::pointInto() {
    screenUser::movePointerInto(window(), 10, 10);
    readUpToMarker();
}

std::string windowName(const testing::TestParamInfo<int> &info) {
    return expectedWindows[info.param].name;
}
