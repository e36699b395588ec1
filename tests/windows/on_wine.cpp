// The Windows program under Wine, started, read and pointed at.

#include "windows/on_wine.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <thread>

#include "harness/virtual_screen.h"

namespace {

std::string replaced(std::string text, const std::string &from, const std::string &to) {
    // The search goes on after the text put in, not inside it. For "a\n" with "\n" made "\r\n",
    // the find at 1 is followed by one from 3; from 2 it would meet the new "\n" and never end.
    // `from` must not be empty, as an empty one is found at every place.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

std::string withoutArrivalAt(const std::string &report, const std::string &label, int x, int y) {
    // Takes out every such line, where withoutLine takes out the first alone.
    return replaced(report, dragLine(label, x, y), "");
}

std::string withoutLine(std::string report, const std::string &line) {
    if (const size_t at = report.find(line); at != std::string::npos) {
        report.erase(at, line.size());
    }
    return report;
}

// For text with bare "\n" only: a "\r\n" already there would become "\r\r\n".
std::string withWindowsLineEnds(const std::string &text) { return replaced(text, "\n", "\r\n"); }
std::string withoutWindowsLineEnds(const std::string &text) { return replaced(text, "\r\n", "\n"); }

void OnWine::SetUp() {
    screenUser::movePointerTo(0, 0);
    screenUser::putBackTheKeyboard();
}

void OnWine::TearDown() {
    // Ended here, as the fixture's members outlive TearDown and the program would otherwise go
    // after Wine's own clearing up.
    program.reset();
    wine::endPrograms();
}

// Read once, before any test runs. The null check comes first because a std::string cannot be made
// from null; a variable set to nothing still counts as set.
const std::string OnWine::windowsProgram = std::getenv("QUILLMERE_WINDOWS_PROGRAM")
                                               ? std::getenv("QUILLMERE_WINDOWS_PROGRAM")
                                               : QUILLMERE_WINDOWS_EXE;

void OnWine::start(Console console, const std::string &binary) {
    launch(console, binary);
    startUpReport = readThrough(expectedWindows[2].repaintLine, wine::startPatience());
    findWindows();
}

void OnWine::launch(Console console, const std::string &binary, std::vector<int> closed,
                    std::vector<std::string> arguments) {
    program = std::make_unique<RunningProgram>(
        binary, console,
        ProgramOptions{.arguments = std::move(arguments),
                       .runUnder = std::vector<std::string>{"wine"},
                       .environment = wine::environment(),
                       .closedDescriptors = std::move(closed)});
}

void OnWine::findWindows() {
    // pointAt counts from mainArea, so a test that uses launch alone must call this before it
    // points anywhere.
    windows = wine::findWindows(startUpSubWindow1, startUpSubWindow2);
    mainArea = screenUser::geometry(windows.main);
}

std::string OnWine::readThrough(const std::string &text, std::chrono::milliseconds timeout) {
    const std::optional<std::string> read =
        program->readThrough(withWindowsLineEnds(text), timeout);
    if (!read) {
        // This marks the test failed but does not stop it: the caller goes on with an empty
        // string.
        ADD_FAILURE() << "the report did not show " << testing::PrintToString(text)
                      << "; unread: " << testing::PrintToString(program->readToEnd({}))
                      << "; errors: " << program->errors();
        return {};
    }
    return withoutWindowsLineEnds(*read);
}

std::string OnWine::readToEnd() { return withoutWindowsLineEnds(program->readToEnd()); }

void OnWine::pointAt(int x, int y) { screenUser::movePointerTo(mainArea.x + x, mainArea.y + y); }

bool OnWine::nudgeUntil(int x, int y, const std::function<bool()> &tried) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    for (int nudge = 0; std::chrono::steady_clock::now() < deadline; ++nudge) {
        // The x goes 5, 6, 5, 6 for an x of 5, since putting the pointer where it already is moves
        // nothing. `tried` has to do the waiting, as the loop has no pause of its own.
        pointAt(x + nudge % 2, y);
        if (tried()) {
            return true;
        }
    }
    return false;
}

std::string OnWine::pointUntil(int x, int y, const std::string &line) {
    std::optional<std::string> read;
    if (!nudgeUntil(x, y, [&] {
            // The program's own read, not the fixture's, which would fail the test on the first
            // try that brought nothing.
            read = program->readThrough(withWindowsLineEnds(line), aTry());
            return read.has_value();
        })) {
        ADD_FAILURE() << "the report did not show " << testing::PrintToString(line) << " at (" << x
                      << ", " << y << ")";
        return {};
    }
    return withoutWindowsLineEnds(*read);
}

void OnWine::restForWine() { std::this_thread::sleep_for(std::chrono::milliseconds(750)); }

std::string OnWine::escapeOverTheFrame() {
    pointAt(5, 10);
    screenUser::typeKey(XK_Escape);
    return readToEnd();
}

Rect placeOf(int window) {
    // `window` is not checked: it must be 0, 1 or 2.
    const Rect places[] = {{0, 0, startUpMainWindow.width, startUpMainWindow.height},
                           startUpSubWindow1,
                           startUpSubWindow2};
    return places[window];
}

// Across the frame, as a hand comes in: Windows tells the main window of
// the pointer only while it is over the frame.
void InEachWineWindow::pointInto() {
    const Rect place = placeOf(GetParam());
    // On the window's own row, so the next move goes in sideways from the frame. For the main
    // window that is (5, 10), then (10, 10).
    pointUntil(5, place.y + 10, enteredLine);
    pointAt(place.x + 10, place.y + 10);
}

// Google Test wants these names unique and made of letters, digits and underscores.
std::string wineWindowName(const testing::TestParamInfo<int> &info) {
    return expectedWindows[info.param].name;
}
