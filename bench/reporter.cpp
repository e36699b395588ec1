// A drag reporter on an X server of its own: quillmere, xev or plain Xlib, on a
// terminal or a pipe.

#include "reporter.h"

#include <X11/extensions/XTest.h>

#include <stdexcept>

#include "expected_layout.h"
#include "expected_report.h"
#include "expected_windows.h"
#include "harness/patience.h"

namespace {

using namespace std::chrono_literals;

// Where the motions start: well inside subwindow 1 and, for xev, clear of
// its inner window.
constexpr int originX = startUpMainWindow.x + startUpSubWindow1.x + 100;
constexpr int originY = startUpMainWindow.y + startUpSubWindow1.y + 100;
// The positions, a square of this side from the origin, all inside
// subwindow 1.
constexpr int positionsASide = 150;

// Longer than any report, so that a report read in part is kept whole.
constexpr size_t tailKept = 256;

std::pair<int, int> offsetOf(int event) {
    return {event % positionsASide, event / positionsASide % positionsASide};
}

std::string geometryOfQuillmere() {
    const Rect &main = startUpMainWindow;
    return std::to_string(main.width) + "x" + std::to_string(main.height) + "+" +
           std::to_string(main.x) + "+" + std::to_string(main.y);
}

} // namespace

Reporter::Reporter(const std::string &name, const std::string &binary, Console console)
    : name(name), server_(virtualScreen::startServer()) {
    if (name == "xev") {
        program_ = std::make_unique<RunningProgram>(
            "xev", console,
            std::vector<std::string>{"-display", server_.name, "-geometry", geometryOfQuillmere(),
                                     "-event", "mouse"});
        pressed_ = "ButtonPress event";
        reportOf_ = [](int dx, int dy) {
            // By the root's coordinates, which do not depend on xev's border.
            return "root:(" + std::to_string(originX + dx) + "," + std::to_string(originY + dy) +
                   "),\n    state 0x100, is_hint 0, same_screen YES\n";
        };
    } else {
        program_ = std::make_unique<RunningProgram>(
            binary, console, ProgramOptions{.environment = {{"DISPLAY", server_.name}}});
        const std::string label = expectedWindows[1].label;
        pressed_ = buttonLine(label, Button1, true);
        reportOf_ = [label](int dx, int dy) { return dragLine(label, 100 + dx, 100 + dy); };
    }
    if (!holdButton()) {
        throw std::runtime_error("no press reported by " + name + " on " + server_.name);
    }
}

Reporter::~Reporter() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    program_.reset();
    virtualScreen::stopServer(server_);
}

// Until its window is mapped, a press reaches the root instead: pressed
// again until the program reports it.
bool Reporter::holdButton() {
    display_ = XOpenDisplay(server_.name.c_str());
    if (display_ == nullptr) {
        return false;
    }
    const auto deadline = Clock::now() + patience();
    while (Clock::now() < deadline) {
        XTestFakeMotionEvent(display_, -1, originX, originY, CurrentTime);
        XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
        XSync(display_, False);
        if (program_->readThrough(pressed_, 200ms)) {
            return true;
        }
        XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
        XSync(display_, False);
    }
    return false;
}

// The first is one off the origin, where the button was pressed.
int Reporter::sendMotion() {
    const int event = ++motionsSent_;
    const auto [dx, dy] = offsetOf(event);
    XTestFakeMotionEvent(display_, -1, originX + dx, originY + dy, CurrentTime);
    return event;
}

void Reporter::readWhatCame() {
    if (const auto read = program_->readSome(Clock::now())) {
        tail_ += *read;
    }
    if (tail_.size() > tailKept) {
        tail_.erase(0, tail_.size() - tailKept);
    }
}

bool Reporter::awaitReportOf(int event, Clock::time_point deadline) {
    const auto [dx, dy] = offsetOf(event);
    const std::string report = reportOf_(dx, dy);
    for (;;) {
        const size_t found = tail_.find(report);
        if (found != std::string::npos) {
            tail_.erase(0, found + report.size());
            return true;
        }
        if (tail_.size() > tailKept) {
            tail_.erase(0, tail_.size() - tailKept);
        }
        const auto read = program_->readSome(deadline);
        if (!read) {
            return false;
        }
        tail_ += *read;
    }
    if (tail_.size() > tailKept) {
        tail_.erase(0, tail_.size() - tailKept);
    }
}
