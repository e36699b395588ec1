// Start-up against the stand-ins: the hold on the window system, the
// centring on the monitor found and each window's handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "contents/painting.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "layout/main_reshape.h"
#include "layout/subwindow_reshape.h"
#include "layout/window_layout.h"
#include "stand_in/platform_stand_in.h"
#include "stand_in/start_up_run.h"

namespace {

using standIn::registration;

using Startup = standIn::StartUpRun;

// The monitors the window system finds, and where the main window is placed
// and asked for.
struct ScreenCase {
    const char *name;
    Monitors monitors;
    float x;
    float y;
    const char *requested;
};

void PrintTo(const ScreenCase &screen, std::ostream *out) { *out << screen.name; }

class Centring : public Startup, public testing::WithParamInterface<ScreenCase> {};

TEST_P(Centring, CentresOnThePointersMonitorKeepingTheHalfPixelAndRequestsItTruncated) {
    const ScreenCase &screen = GetParam();
    // With no monitor found, the screen is what the toolkit says.
    standIn::setScreenSize(1920, 1080);
    standIn::reportMonitors(screen.monitors);
    runStartUp({"quillmere"});
    expectPlaced(screen.x, screen.y, screen.requested);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, Centring,
    testing::Values(
        ScreenCase{"NoMonitorTheWholeScreen", {}, 807, 342.5f, "glutInitWindowPosition(807, 342)"},
        ScreenCase{"OneMonitor", {ScreenArea{0, 0, 1366, 768}}, 530, 186.5f, "glutInitWindowPosition(530, 186)"},
        ScreenCase{"RightOfTwo", {ScreenArea{1366, 0, 1366, 768}}, 1896, 186.5f, "glutInitWindowPosition(1896, 186)"},
        ScreenCase{"OffsetBelow", {ScreenArea{200, 768, 1920, 1080}}, 1007, 1110.5f, "glutInitWindowPosition(1007, 1110)"},
        // Too small for the window: at its top-left, which then shows.
        ScreenCase{"TooSmall", {ScreenArea{0, 0, 281, 370}}, 0, 0, "glutInitWindowPosition(0, 0)"},
        ScreenCase{"TooLow", {ScreenArea{1024, 0, 480, 320}}, 1111, 0, "glutInitWindowPosition(1111, 0)"},
        // The window system puts the frame where the drawing area is asked
        // to go: the frame is asked for that far up and to the left.
        ScreenCase{"AFrameAroundIt", {ScreenArea{0, 0, 1366, 768}, false, 8, 31}, 522, 155.5f, "glutInitWindowPosition(522, 155)"},
        // The window system places it: no position is asked for.
        ScreenCase{"PlacedByTheWindowSystem", {ScreenArea{0, 0, 1366, 768}, true}, -1, -1, "glutInitWindowPosition(-1, -1)"}),
    [](const testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });
// clang-format on

// The hold is taken before the toolkit starts and let go once the window's
// place is known, before the window is made.
TEST_F(Startup, HoldsTheWindowSystemFromBeforeTheToolkitStartsUntilTheMonitorsAreFound) {
    runStartUp({"quillmere", "-sync"});
    const std::vector<std::string> trace = standIn::takeTrace();
    const std::vector<std::string> inOrder = {"openClosedStandardDescriptors()",
                                              "holdWindowSystem(2)",
                                              "glutInit(2)",
                                              "lookUpMonitors()",
                                              "releaseWindowSystem()",
                                              "glutCreateWindow(Quillmere)",
                                              "keepMainWindow()",
                                              "announceMinimumSize(100, 150)",
                                              "watchCrossings()"};
    for (size_t index = 1; index < inOrder.size(); ++index) {
        EXPECT_LT(placeOf(trace, inOrder[index - 1]), placeOf(trace, inOrder[index]))
            << inOrder[index - 1] << " before " << inOrder[index] << " in "
            << testing::PrintToString(trace);
    }
    EXPECT_EQ(standIn::watchedEntry(), mainEntry);
}

struct Wiring {
    // The call that creates the window and makes it current.
    const char *created;
    std::vector<std::string> handlers;
};

// Each window gets its own handlers, in the same order, while it is the
// current one: after its creation, before the next window's.
TEST_F(Startup, CreatesEachWindowWithItsOwnHandlersAndEntersTheLoop) {
    runStartUp({"quillmere", "-sync", "--other"});
    std::vector<std::string> trace = standIn::takeTrace();
    // clang-format off
    const Wiring windows[] = {
        {"glutCreateWindow(Quillmere)",
         {registration("glutDisplayFunc", mainDisplay), registration("glutReshapeFunc", mainReshape),
          registration("glutMouseFunc", mainMouse), registration("glutMotionFunc", mainMotion),
          registration("glutPassiveMotionFunc", mainPassiveMotion),
          registration("glutKeyboardFunc", mainKeyboard), registration("glutSpecialFunc", mainSpecial),
          registration("glutEntryFunc", mainEntry)}},
        {"glutCreateSubWindow(1, 25, 25, 256, 256)",
         {registration("glutDisplayFunc", subWindow1Display), registration("glutReshapeFunc", subWindow1Reshape),
          registration("glutMouseFunc", subWindow1Mouse), registration("glutMotionFunc", subWindow1Motion),
          registration("glutPassiveMotionFunc", subWindow1PassiveMotion),
          registration("glutKeyboardFunc", subWindow1Keyboard), registration("glutSpecialFunc", subWindow1Special)}},
        {"glutCreateSubWindow(1, 25, 306, 256, 64)",
         {registration("glutDisplayFunc", subWindow2Display), registration("glutReshapeFunc", subWindow2Reshape),
          registration("glutMouseFunc", subWindow2Mouse), registration("glutMotionFunc", subWindow2Motion),
          registration("glutPassiveMotionFunc", subWindow2PassiveMotion),
          registration("glutKeyboardFunc", subWindow2Keyboard), registration("glutSpecialFunc", subWindow2Special)}},
    };
    // clang-format on
    const auto isRegistration = [](const std::string &call) {
        return call.find("Func(") != std::string::npos;
    };
    for (size_t window = 0; window < std::size(windows); ++window) {
        SCOPED_TRACE(windows[window].created);
        const size_t created = placeOf(trace, windows[window].created);
        const size_t next = window + 1 < std::size(windows)
                                ? placeOf(trace, windows[window + 1].created)
                                : placeOf(trace, "glutMainLoop()");
        ASSERT_LT(created, next) << testing::PrintToString(trace);
        std::vector<std::string> registered;
        std::copy_if(trace.begin() + static_cast<std::ptrdiff_t>(created),
                     trace.begin() + static_cast<std::ptrdiff_t>(next),
                     std::back_inserter(registered), isRegistration);
        EXPECT_EQ(registered, windows[window].handlers);
    }
    EXPECT_EQ(trace.back(), "glutMainLoop()");
    for (const char *requested :
         {"glutInit(3)", "glutInitWindowSize(306, 395)", "glutInitDisplayMode(2)"}) {
        EXPECT_LT(placeOf(trace, requested), placeOf(trace, windows[0].created)) << requested;
    }
    EXPECT_EQ(layout.mainWindow, standIn::mainWindowId);
    EXPECT_EQ(layout.subWindow1, standIn::subWindow1Id);
    EXPECT_EQ(layout.subWindow2, standIn::subWindow2Id);
}

TEST_F(Startup, FullScreenSwitchMakesTheMainWindowFullScreenBeforeTheLoop) {
    layout.fullScreen = 1;
    runStartUp({"quillmere"});

    const std::vector<std::string> trace = standIn::takeTrace();
    const std::vector<std::string> ending(trace.end() - 3, trace.end());
    EXPECT_EQ(ending,
              (std::vector<std::string>{"glutSetWindow(1)", "glutFullScreen()", "glutMainLoop()"}));
}

} // namespace
