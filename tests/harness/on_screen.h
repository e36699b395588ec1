#pragma once

// Google Test before Xlib, whose None and Bool macros break it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "expected_layout.h"
#include "expected_report.h"
#include "expected_windows.h"
#include "harness/running_program.h"
#include "harness/screen_user.h"

// The repaint line of each window.
inline const std::string mainDrawn = expectedWindows[0].repaintLine;
inline const std::string subWindow1Drawn = expectedWindows[1].repaintLine;
inline const std::string subWindow2Drawn = expectedWindows[2].repaintLine;

// The report without the marker lines that the reads below send, which are
// not the program's own.
std::string withoutMarkers(const std::string &report);

// Each test starts the program afresh, with the pointer parked outside its
// window unless the test put it elsewhere first.
class OnScreen : public testing::Test {
  protected:
    void SetUp() override;

    // Starts the program and reads its start-up report, through the last of
    // the three first repaints and past the toolkit's own repaints after them.
    void start(Console console = Console::terminal, std::vector<std::string> arguments = {});

    // Starts the program and waits for its three windows to be shown.
    void launch(Console console, std::vector<std::string> arguments = {});

    // Reads through a barrier past which every earlier event and every
    // repaint it brought has been reported.
    std::string readPastBarrier();

    // Reads through `text`, failing the test when it does not come.
    std::string readThrough(const std::string &text);

    // Reads until every one of `lines` has shown, in any order, and then
    // through a marker; fails the test, naming the line, when one does not come.
    std::string readUntilShown(const std::vector<std::string> &lines);

    // Everything reported until the output ends, likewise.
    std::string readToEnd();

    // Everything the program has reported for the events so far, read up to
    // a marker that it is sent now.
    std::string readUpToMarker();

    // Reads until the main window rests at an accepted size, reported last,
    // with the subwindows laid out exactly for it; what was wrong when time
    // ran out otherwise.
    std::string awaitRestingLayout();

    const std::string &drawnLine(Window window) const;

    std::unique_ptr<RunningProgram> program;
    ProgramWindows windows{};
    std::string startUpReport;
    // Everything read from the program, as it came.
    std::string transcript;

    // Some compositors expose the windows once more, in an order of their
    // own, as they show them: then any repaints past the first three are
    // start-up's too.
    bool repaintsAgainAtStartUp = false;

  private:
    // Reads past the rest of start-up; what it read besides repaints.
    std::string settle();

    int markers_ = 0;
};

// A test run in each of the three windows in turn: 0 is the main window, 1
// and 2 the subwindows.
class InEachWindow : public OnScreen, public testing::WithParamInterface<int> {
  protected:
    Window window() const;
    const ExpectedWindow &expected() const { return expectedWindows[GetParam()]; }
    // The label of the window's input events.
    std::string label() const { return expected().label; }
    // Puts the pointer inside the window, clear of any subwindow, and reads
    // past the crossing it reports.
    void pointInto();
};

std::string windowName(const testing::TestParamInfo<int> &info);
