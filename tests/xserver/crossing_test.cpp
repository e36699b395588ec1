#include "harness/on_screen.h"

#include <signal.h>

namespace {

const std::string entered = "Mouse entered main window...\n";
const std::string left = "Mouse left main window...\n";

int occurrences(const std::string &text, const std::string &line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

struct Step {
    // From the main window's top-left corner.
    int x;
    int y;
    // What moving the pointer there reports.
    std::string report;
};

struct CrossingPath {
    const char *name;
    std::vector<Step> steps;
};

void PrintTo(const CrossingPath &path, std::ostream *out) { *out << path.name; }

class Crossing : public OnScreen, public testing::WithParamInterface<CrossingPath> {};

TEST_P(Crossing, IsOneLineEachWayAcrossTheMainWindowsBorderAndNoneWithin) {
    start();
    for (const Step &step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.x << ", " << step.y);
        screenUser::movePointerTo(startUpMainWindow.x + step.x, startUpMainWindow.y + step.y);
        EXPECT_EQ(readUpToMarker(), step.report);
    }
}

// Subwindow 1 starts at (25, 25), subwindow 2 at (25, 306).
INSTANTIATE_TEST_SUITE_P(
    Paths, Crossing,
    testing::Values(
        CrossingPath{"FrameSubwindowFrameOut",
                     {{10, 10, entered}, {100, 100, ""}, {10, 10, ""}, {-10, 10, left}}},
        CrossingPath{"StraightThroughSubwindowTwo", {{100, 330, entered}, {100, 500, left}}}),
    [](const testing::TestParamInfo<CrossingPath> &info) { return info.param.name; });

// However late the program gets to a crossing, it reports the crossing the
// X server saw, not where the pointer is by then.
using LateCrossing = OnScreen;

TEST_F(LateCrossing, InAndOutWhileTheProgramIsStoppedIsReportedWhenItGoesOn) {
    start();
    kill(program->pid(), SIGSTOP);
    screenUser::movePointerTo(startUpMainWindow.x + 10, startUpMainWindow.y + 10);
    screenUser::movePointerTo(startUpMainWindow.x - 10, startUpMainWindow.y + 10);
    kill(program->pid(), SIGCONT);
    EXPECT_EQ(readUpToMarker(), entered + left);
}

TEST_F(LateCrossing, AFlickInAndOutIsOneLineEachWay) {
    start();
    screenUser::flickPointer(startUpMainWindow.x + 100, startUpMainWindow.y + 100,
                             startUpMainWindow.x - 10, startUpMainWindow.y + 100);
    EXPECT_EQ(readUpToMarker(), entered + left);
}

// A button held grabs the pointer for the program, and the toolkit then
// reports no crossing; once it is let go outside, the crossing stands.
TEST_F(LateCrossing, ADragOutIsReportedLeftOnceTheButtonIsLetGo) {
    start();
    screenUser::movePointerInto(windows.main, 10, 10);
    readUpToMarker();
    screenUser::pressButton(Button1);
    screenUser::movePointerTo(startUpMainWindow.x - 10, startUpMainWindow.y + 100);
    screenUser::releaseButton(Button1);
    // Where the line comes among the drag's own depends on when the program
    // sees the grab begin: the pointer may be out by then.
    const std::string dragged = readUpToMarker();
    EXPECT_EQ(occurrences(dragged, left), 1) << dragged;
    EXPECT_EQ(occurrences(dragged, entered), 0) << dragged;
    screenUser::movePointerInto(windows.main, 12, 12);
    EXPECT_EQ(readUpToMarker(), entered);
}

using AppearingWindow = OnScreen;

TEST_F(AppearingWindow, AroundThePointerReportsItEnteredOnce) {
    screenUser::movePointerTo(startUpMainWindow.x + 100, startUpMainWindow.y + 100);
    start();
    const std::string report = startUpReport + readUpToMarker();
    EXPECT_EQ(occurrences(report, entered), 1) << report;
    EXPECT_EQ(occurrences(report, left), 0) << report;
}

} // namespace
