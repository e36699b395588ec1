#pragma once

// The Windows program under Wine on the suite's own X server, started afresh
// for each test in a Wine prefix of the test process's own, driven through
// XTEST like every other case. Its report comes with Windows' line ends,
// "\r\n"; the reads here look for lines and give them back with "\n", so
// that the expectations are the same texts as on X. Wine sends no synthetic
// event on to the program, so there is no marker: every read waits for the
// lines an action must bring, and what came between two reads is compared
// whole.

// Google Test before Xlib, whose None and Bool macros break it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expected_layout.h"
#include "expected_report.h"
#include "expected_windows.h"
#include "harness/running_program.h"
#include "harness/screen_user.h"
#include "harness/wine.h"

class OnWine : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and reads its start-up report. Its output is a pipe
    // or a file: Wine draws a console of its own on a terminal, in escape
    // sequences, as Windows would show one in a window.
    void start(Console console = Console::pipe, const std::string &program = windowsProgram);

    // Starts the program with these standard descriptors closed and these
    // arguments, reading nothing.
    void launch(Console console, const std::string &binary, std::vector<int> closed = {},
                std::vector<std::string> arguments = {});

    // Waits for the program's three windows to show, and takes their places.
    void findWindows();

    // The Windows program the suite runs, built by scripts/windows.
    // Or the one QUILLMERE_WINDOWS_PROGRAM names: the program built against
    // another toolkit release.
    static const std::string windowsProgram;

    // Reads through `text`, failing the test when it does not come within
    // `timeout`.
    std::string readThrough(const std::string &text,
                            std::chrono::milliseconds timeout = RunningProgram::defaultTimeout);

    // Everything reported until the output ends.
    std::string readToEnd();

    // Moves the pointer to (x, y) of the main window's drawing area.
    void pointAt(int x, int y);

    // The same, then reads through `line`, moving on by a pixel a try while
    // it does not come, as a hand does: Wine may not see a lone move that
    // comes as the window is shown.
    std::string pointUntil(int x, int y, const std::string &line);

    // Points at (x, y), a pixel on each try, until `tried`, which does what
    // the pointer is there for and waits a try for its outcome, says it came;
    // false where it never does.
    bool nudgeUntil(int x, int y, const std::function<bool()> &tried);

    // Holds the pointer still, as a hand rests it, long enough for Wine to
    // have told the window it left: Wine looks on a timer, where Windows
    // tells at once. The rest is well beyond the lateness scripts/bench
    // measures there.
    static void restForWine();

    // Back over the frame from wherever the pointer is, Escape there, and the
    // report read to its end.
    std::string escapeOverTheFrame();

    std::unique_ptr<RunningProgram> program;
    wine::Windows windows{};
    // The main window's drawing area on the screen.
    Rect mainArea{};
    std::string startUpReport;
};

// Where a window of the layout lies in the main window's drawing area: 0 the
// main window, 1 and 2 the subwindows.
Rect placeOf(int window);

// The report without a drag line at (x, y) in the window labelled `label`:
// where a press overtakes Wine's reading of the move that brought the pointer
// there, Windows reports that move after the press, the button held.
std::string withoutArrivalAt(const std::string &report, const std::string &label, int x, int y);

// The report with the first `line` in it taken out.
std::string withoutLine(std::string report, const std::string &line);

// Windows' line ends for the report's texts, and back.
std::string withWindowsLineEnds(const std::string &text);
std::string withoutWindowsLineEnds(const std::string &text);

// A test run in each of the three windows in turn.
class InEachWineWindow : public OnWine, public testing::WithParamInterface<int> {
  protected:
    const ExpectedWindow &expected() const { return expectedWindows[GetParam()]; }
    std::string label() const { return expected().label; }
    // Puts the pointer inside the window, clear of any subwindow, and reads
    // past the entered line the first time in.
    void pointInto();
};

std::string wineWindowName(const testing::TestParamInfo<int> &info);
