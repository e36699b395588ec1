#include "xserver/on_screen.h"

#include <algorithm>
#include <thread>

void OnScreen::SetUp() { screenUser::movePointerTo(0, 0); }

void OnScreen::start(Console console, std::vector<std::string> arguments) {
    program = std::make_unique<RunningProgram>(console, std::move(arguments));
    windows = screenUser::findWindows();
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

// The toolkit often paints subwindow 2 once before the X server has mapped it
// and once more for its first exposure. That exposure is queued before the
// first marker, which is sent once the window is shown, and the toolkit
// handles every queued event before it repaints: so the second paint comes
// no later than the pass that handles the marker. A repaint of the main window
// asked for after that marker, and a second marker after that repaint, close
// start-up; from then on every line is one a test asked for.
std::string OnScreen::settle() {
    std::string read = readAll();
    screenUser::expose(windows.main);
    read += readThrough(mainDrawn);
    read += readAll();
    const std::string whole = read;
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
    return report + readAll();
}

std::string OnScreen::readToEnd() {
    std::string read = program->readToEnd();
    transcript += read;
    return read;
}

std::string OnScreen::readAll() {
    // Coordinates off the screen, within X's 16-bit range, new for every
    // marker but the same every thirty thousand.
    const int position = -1000 - markers_++ % 30000;
    screenUser::sendDrag(windows.main, position, position);
    const std::string marker = "Main Window: Mouse Drag Position: " + std::to_string(position) +
                               ", " + std::to_string(position) + ".\n";
    std::string report = readThrough(marker);
    return report.substr(0, report.size() - std::min(report.size(), marker.size()));
}

const std::string &OnScreen::drawnLine(Window window) const {
    return window == windows.subWindow1   ? subWindow1Drawn
           : window == windows.subWindow2 ? subWindow2Drawn
                                          : mainDrawn;
}

std::string OnScreen::eventually(const std::function<std::string()> &check) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    std::string complaint = check();
    while (!complaint.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        complaint = check();
    }
    return complaint;
}

Window InEachWindow::window() const {
    const Window all[] = {windows.main, windows.subWindow1, windows.subWindow2};
    return all[GetParam()];
}

std::string InEachWindow::label() const {
    return GetParam() == 0 ? "Main Window: " : "SubWindow " + std::to_string(GetParam()) + ": ";
}

void InEachWindow::pointInto() {
    screenUser::movePointerInto(window(), 10, 10);
    readAll();
}

std::string windowName(const testing::TestParamInfo<int> &info) {
    return info.param == 0 ? "Main" : "SubWindow" + std::to_string(info.param);
}
