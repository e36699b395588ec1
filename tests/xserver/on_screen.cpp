#include "xserver/on_screen.h"

#include <algorithm>
#include <thread>

void OnScreen::SetUp() { screenUser::movePointerTo(0, 0); }

void OnScreen::start(Console console, std::vector<std::string> arguments) {
    program = std::make_unique<RunningProgram>(console, std::move(arguments));
    windows = screenUser::findWindows();
    startUpReport = readReport(subWindow2Drawn);
}

std::string OnScreen::readReport(const std::string &text) {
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

// The toolkit paints subwindow 2 once before it is on the screen and, when
// its first exposure comes in on a later pass, once more: a repaint nobody
// asked for, which may reach a test's reads. It stands at the start of one.
bool OnScreen::dropUnaskedRepaint(std::string &read) {
    if (unaskedRepaintDropped_ || read.rfind(subWindow2Drawn, 0) != 0) {
        return false;
    }
    read.erase(0, subWindow2Drawn.size());
    unaskedRepaintDropped_ = true;
    return true;
}

std::string OnScreen::readThrough(const std::string &text) {
    std::string read = readReport(text);
    // Reading through that very line, the one asked for is still to come.
    if (dropUnaskedRepaint(read) && read.empty()) {
        read = readReport(text);
    }
    return read;
}

std::string OnScreen::readUntilShown(const std::vector<std::string> &lines) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    const auto allShown = [&lines](const std::string &report) {
        return std::all_of(lines.begin(), lines.end(), [&report](const std::string &line) {
            return report.find(line) != std::string::npos;
        });
    };
    std::string report;
    while (!allShown(report) && std::chrono::steady_clock::now() < deadline) {
        report += readAll();
    }
    return report;
}

std::string OnScreen::readToEnd() {
    std::string read = program->readToEnd();
    transcript += read;
    dropUnaskedRepaint(read);
    return read;
}

std::string OnScreen::readAll() {
    // Coordinates far off the screen, new for every marker.
    const int position = -10000 - ++markers_;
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
