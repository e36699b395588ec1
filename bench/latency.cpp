#include "latency.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>

#include "expected_layout.h"
#include "expected_windows.h"
#include "harness/patience.h"
#include "harness/running_program.h"
#include "harness/virtual_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Where the motions start: well inside subwindow 1 and, for xev, clear of
// its inner window.
constexpr int originX = startUpMainWindow.x + startUpSubWindow1.x + 100;
constexpr int originY = startUpMainWindow.y + startUpSubWindow1.y + 100;

// One program on its own X server, with the texts that show it has seen the
// press and a motion by (dx, dy) from the origin.
struct Reporter {
    virtualScreen::Server server{};
    Display *display = nullptr;
    std::unique_ptr<RunningProgram> program;
    std::string pressed;
    std::function<std::string(int dx, int dy)> reportOf;
    std::vector<double> latencies;
};

std::string geometryOfQuillmere() {
    const Rect &main = startUpMainWindow;
    return std::to_string(main.width) + "x" + std::to_string(main.height) + "+" +
           std::to_string(main.x) + "+" + std::to_string(main.y);
}

Reporter quillmereOn(const std::string &binary) {
    Reporter reporter;
    reporter.server = virtualScreen::startServer();
    reporter.program = std::make_unique<RunningProgram>(
        binary, Console::terminal, std::vector<std::string>{"-display", reporter.server.name});
    const std::string label = expectedWindows[1].label;
    reporter.pressed = label + "Mouse Left Button Pressed (Down)...\n";
    reporter.reportOf = [label](int dx, int dy) {
        return label + "Mouse Drag Position: " + std::to_string(100 + dx) + ", " +
               std::to_string(100 + dy) + ".\n";
    };
    return reporter;
}

// xev's window where quillmere's is.
Reporter xevOn() {
    Reporter reporter;
    reporter.server = virtualScreen::startServer();
    reporter.program = std::make_unique<RunningProgram>(
        "xev", Console::terminal,
        std::vector<std::string>{"-display", reporter.server.name, "-geometry",
                                 geometryOfQuillmere(), "-event", "mouse"});
    reporter.pressed = "ButtonPress event";
    reporter.reportOf = [](int dx, int dy) {
        // By the root's coordinates, which do not depend on xev's border.
        return "root:(" + std::to_string(originX + dx) + "," + std::to_string(originY + dy) +
               "),\n    state 0x100, is_hint 0, same_screen YES\n";
    };
    return reporter;
}

// Presses button 1 at the origin until the program reports the press: until
// its window is mapped, a press reaches the root instead.
bool holdButton(Reporter &reporter) {
    reporter.display = XOpenDisplay(reporter.server.name.c_str());
    if (reporter.display == nullptr) {
        return false;
    }
    const auto deadline = Clock::now() + patience();
    while (Clock::now() < deadline) {
        XTestFakeMotionEvent(reporter.display, -1, originX, originY, CurrentTime);
        XTestFakeButtonEvent(reporter.display, Button1, True, CurrentTime);
        XSync(reporter.display, False);
        if (reporter.program->readThrough(reporter.pressed, 200ms)) {
            return true;
        }
        XTestFakeButtonEvent(reporter.display, Button1, False, CurrentTime);
        XSync(reporter.display, False);
    }
    return false;
}

// The motion's flush is where the span starts: nothing else of the
// harness's, no round trip and no query, is inside it.
bool timeMotion(Reporter &reporter, int dx, int dy) {
    XTestFakeMotionEvent(reporter.display, -1, originX + dx, originY + dy, CurrentTime);
    XFlush(reporter.display);
    const auto flushed = Clock::now();
    if (!reporter.program->readThrough(reporter.reportOf(dx, dy))) {
        return false;
    }
    reporter.latencies.push_back(
        std::chrono::duration<double, std::micro>(Clock::now() - flushed).count());
    return true;
}

void stop(Reporter &reporter) {
    if (reporter.display != nullptr) {
        XCloseDisplay(reporter.display);
    }
    reporter.program.reset();
    virtualScreen::stopServer(reporter.server);
}

} // namespace

Latencies reportLatencies(const std::string &quillmere, int count) {
    Reporter reporters[] = {quillmereOn(quillmere), xevOn()};
    bool ready = true;
    for (Reporter &reporter : reporters) {
        if (!holdButton(reporter)) {
            std::cerr << "no press reported on " << reporter.server.name << "\n";
            ready = false;
        }
    }
    for (int event = 1; ready && event <= count; ++event) {
        // Each position differs from the one before, so each is an event.
        const int dx = event % 100;
        const int dy = event / 100 % 100;
        // Which goes first alternates, so that neither always follows the other.
        for (int turn = 0; turn < 2 && ready; ++turn) {
            Reporter &reporter = reporters[(event + turn) % 2];
            if (!timeMotion(reporter, dx, dy)) {
                std::cerr << "no report of the motion by (" << dx << ", " << dy << ") on "
                          << reporter.server.name << "\n";
                ready = false;
            }
        }
    }
    Latencies latencies{reporters[0].latencies, reporters[1].latencies};
    for (Reporter &reporter : reporters) {
        stop(reporter);
    }
    return latencies;
}
