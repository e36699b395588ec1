// Start-up through X's room against the stand-in's X server: the program's
// own connection and the monitors, Xinerama heads and Xwayland outputs it
// centres the window by.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "layout/window_layout.h"
#include "stand_in/start_up_run.h"
#include "stand_in/xlib_stand_in.h"

namespace {

using Startup = standIn::StartUpRun;

// The monitors the window system reports, with the start of their names,
// where the pointer is, and where the main window is placed and asked for.
struct ScreenCase {
    const char *name;
    std::vector<Rect> monitors;
    const char *monitorNames;
    // Monitors came with RandR 1.5.
    int randrMinor;
    int pointerX;
    int pointerY;
    float x;
    float y;
    const char *requested;
    // The heads Xinerama reports: none where it is not active.
    std::vector<Rect> xineramaHeads = {};
};

void PrintTo(const ScreenCase &screen, std::ostream *out) { *out << screen.name; }

// The centring's arithmetic on the monitor found is the unit cases'; these
// are about which monitor X's room finds.
class MonitorFound : public Startup, public testing::WithParamInterface<ScreenCase> {};

TEST_P(MonitorFound, IsTheOneThatHoldsThePointerOrNearestAndTheWindowIsCentredOnIt) {
    const ScreenCase &screen = GetParam();
    // With no monitors reported, the screen is what the toolkit says.
    standIn::setScreenSize(1920, 1080);
    standIn::setMonitors(screen.monitors, screen.pointerX, screen.pointerY, screen.monitorNames);
    standIn::setRandrVersion(1, screen.randrMinor);
    standIn::setXineramaHeads(screen.xineramaHeads);
    runStartUp({"quillmere"});
    expectPlaced(screen.x, screen.y, screen.requested);
}

const Rect left = {0, 0, 1366, 768};
const Rect right = {1366, 0, 1366, 768};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, MonitorFound,
    testing::Values(
        ScreenCase{"NoMonitorsFullHd", {}, "DP-", 6, 0, 0, 807, 342.5f, "glutInitWindowPosition(807, 342)"},
        ScreenCase{"OneMonitor", {left}, "DP-", 6, 10, 10, 530, 186.5f, "glutInitWindowPosition(530, 186)"},
        ScreenCase{"LeftOfTwo", {left, right}, "DP-", 6, 1365, 767, 530, 186.5f, "glutInitWindowPosition(530, 186)"},
        ScreenCase{"RightOfTwo", {left, right}, "DP-", 6, 1366, 0, 1896, 186.5f, "glutInitWindowPosition(1896, 186)"},
        ScreenCase{"OffsetBelow", {left, {200, 768, 1920, 1080}}, "DP-", 6, 900, 1000, 1007, 1110.5f, "glutInitWindowPosition(1007, 1110)"},
        // In no monitor's area: the nearest monitor.
        ScreenCase{"PointerOffTheMonitors", {{0, 0, 800, 600}}, "DP-", 6, 1000, 700, 247, 102.5f, "glutInitWindowPosition(247, 102)"},
        ScreenCase{"PointerInTheGap", {{0, 0, 1000, 768}, {1200, 0, 1000, 768}}, "DP-", 6, 1150, 300, 1547, 186.5f, "glutInitWindowPosition(1547, 186)"},
        // RandR older than 1.5 has no monitors to ask for: the whole screen.
        ScreenCase{"RandrOneFour", {left, right}, "DP-", 4, 1366, 0, 807, 342.5f, "glutInitWindowPosition(807, 342)"},
        // Xinerama's heads where RandR's monitors miss the pointer, as
        // Xephyr's two screens give one monitor and two heads.
        ScreenCase{"XineramaHeadOutsideTheMonitor", {{0, 0, 800, 600}}, "DP-", 6, 1599, 599, 1047, 102.5f, "glutInitWindowPosition(1047, 102)", {{0, 0, 800, 600}, {800, 0, 800, 600}}},
        ScreenCase{"XineramaHeadsWithNoMonitors", {left, right}, "DP-", 4, 1366, 0, 1896, 186.5f, "glutInitWindowPosition(1896, 186)", {left, right}},
        ScreenCase{"MonitorBeforeAHead", {left, right}, "DP-", 6, 1366, 0, 1896, 186.5f, "glutInitWindowPosition(1896, 186)", {{0, 0, 2732, 768}}},
        ScreenCase{"PointerOnNoHeadEither", {{0, 0, 800, 600}}, "DP-", 6, 1000, 700, 247, 102.5f, "glutInitWindowPosition(247, 102)", {{0, 0, 800, 600}}},
        // Xwayland's one output is centred on as any monitor is.
        ScreenCase{"OneXwaylandOutput", {left}, "XWAYLAND", 6, 683, 384, 530, 186.5f, "glutInitWindowPosition(530, 186)"},
        // With two, its pointer is not the user's: the compositor places it.
        ScreenCase{"TwoXwaylandOutputs", {left, right}, "XWAYLAND", 6, 1366, 384, -1, -1, "glutInitWindowPosition(-1, -1)"}),
    [](const testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });
// clang-format on

// The toolkit opens the last display named.
TEST_F(Startup, AsksForMonitorsOnTheDisplayTheToolkitOpens) {
    const std::pair<std::vector<std::string>, const char *> commandLines[] = {
        {{"quillmere", "-sync", "-display", ":7"}, "XOpenDisplay(:7)"},
        {{"quillmere", "-display", ":7", "-display", ":8"}, "XOpenDisplay(:8)"},
    };
    for (const auto &[words, opened] : commandLines) {
        SCOPED_TRACE(opened);
        layout = WindowLayout{};
        runStartUp(words);
        const std::vector<std::string> trace = standIn::takeTrace();
        EXPECT_NE(std::find(trace.begin(), trace.end(), opened), trace.end())
            << testing::PrintToString(trace);
    }
}

// A dead window manager's leftovers are looked for, and then the monitors,
// on one connection of the program's own, held while the toolkit opens its:
// a bare server left with no client would reset meanwhile.
TEST_F(Startup, HoldsItsOwnConnectionWhileTheToolkitOpensItsUntilTheMonitorsAreFound) {
    runStartUp({"quillmere"});
    const std::vector<std::string> trace = standIn::takeTrace();
    const std::vector<std::string> inOrder = {"XOpenDisplay(DISPLAY)", "glutInit(1)",
                                              "XQueryPointer()", "XCloseDisplay()",
                                              "glutCreateWindow(Quillmere)"};
    for (size_t index = 1; index < inOrder.size(); ++index) {
        EXPECT_LT(placeOf(trace, inOrder[index - 1]), placeOf(trace, inOrder[index]))
            << inOrder[index - 1] << " before " << inOrder[index] << " in "
            << testing::PrintToString(trace);
    }
}

} // namespace
