// The program on two monitors, side by side or oddly placed: where it opens.

#include "desktop/on_desktop.h"

#include <algorithm>
#include <cstdlib>

#include "harness/virtual_screen.h"

namespace {

// Two monitors side by side on one wide X screen.
constexpr Rect leftMonitor = {0, 0, 1366, 768};
constexpr Rect rightMonitor = {1366, 0, 1366, 768};

struct MonitorCase {
    const char *name;
    // No manager where empty.
    std::string manager;
    Rect pointerMonitor;
};

void PrintTo(const MonitorCase &monitorCase, std::ostream *out) { *out << monitorCase.name; }

class TwoMonitors : public OnScreen, public testing::WithParamInterface<MonitorCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(virtualScreen::useAnother(leftMonitor.width + rightMonitor.width, 768));
        const std::string xrandr = "xrandr --display " + virtualScreen::name() + " --setmonitor ";
        // The left one takes the screen's own output, so that no monitor
        // spans both.
        ASSERT_EQ(std::system((xrandr + "left 1366/361x768/203+0+0 screen >/dev/null").c_str()), 0);
        ASSERT_EQ(std::system((xrandr + "right 1366/361x768/203+1366+0 none").c_str()), 0);
        if (!GetParam().manager.empty()) {
            const std::vector<windowManager::Manager> &all = windowManager::managers();
            const auto manager =
                std::find_if(all.begin(), all.end(), [](const windowManager::Manager &candidate) {
                    return candidate.name == GetParam().manager;
                });
            ASSERT_NE(manager, all.end()) << "no manager named " << GetParam().manager;
            ASSERT_TRUE(windowManager::start(*manager));
        }
        OnScreen::SetUp();
    }

    void TearDown() override {
        program.reset();
        windowManager::stop();
    }
};

// Where the window's frame lies: the client's area with the manager's
// decorations around it.
Rect frameOf(Window client) {
    const Rect area = windowManager::onScreen(client);
    const windowManager::Extents frame = windowManager::frameExtents(client);
    return {area.x - frame.left, area.y - frame.top, area.width + frame.left + frame.right,
            area.height + frame.top + frame.bottom};
}

TEST_P(TwoMonitors, TheWindowOpensCentredOnTheMonitorThatHoldsThePointer) {
    const Rect monitor = GetParam().pointerMonitor;
    screenUser::movePointerTo(monitor.x + monitor.width / 3, monitor.y + monitor.height / 3);
    launch(Console::terminal);
    const Rect frame = frameOf(windows.main);
    EXPECT_GE(frame.x, monitor.x);
    EXPECT_GE(frame.y, monitor.y);
    EXPECT_LE(frame.x + frame.width, monitor.x + monitor.width);
    EXPECT_LE(frame.y + frame.height, monitor.y + monitor.height);
    // The position asked for is the window's; a stacking manager puts its
    // frame there.
    EXPECT_EQ(frame.x, monitor.x + (monitor.width - startUpMainWindow.width) / 2);
    EXPECT_EQ(frame.y, monitor.y + (monitor.height - startUpMainWindow.height) / 2);
}

INSTANTIATE_TEST_SUITE_P(Monitors, TwoMonitors,
                         testing::Values(MonitorCase{"BareLeft", "", leftMonitor},
                                         MonitorCase{"BareRight", "", rightMonitor},
                                         MonitorCase{"OpenboxLeft", "openbox", leftMonitor},
                                         MonitorCase{"OpenboxRight", "openbox", rightMonitor}),
                         [](const testing::TestParamInfo<MonitorCase> &info) {
                             return std::string(info.param.name);
                         });

// Monitors the window does not fit, or that do not hold the pointer: the
// window opens on the nearest monitor, with its top-left showing.
struct OddMonitors {
    const char *name;
    int screenWidth;
    // xrandr --setmonitor geometries, the first taking the screen's output.
    const char *first;
    const char *second;
    int pointerX;
    int pointerY;
    int x;
    int y;
};

void PrintTo(const OddMonitors &odd, std::ostream *out) { *out << odd.name; }

class OddlyPlaced : public OnScreen, public testing::WithParamInterface<OddMonitors> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(virtualScreen::useAnother(GetParam().screenWidth, 768));
        const std::string xrandr = "xrandr --display " + virtualScreen::name() + " --setmonitor ";
        ASSERT_EQ(
            std::system((xrandr + "first " + GetParam().first + " screen >/dev/null").c_str()), 0);
        ASSERT_EQ(std::system((xrandr + "second " + GetParam().second + " none").c_str()), 0);
        screenUser::movePointerTo(GetParam().pointerX, GetParam().pointerY);
    }
};

TEST_P(OddlyPlaced, TheWindowOpensOnTheNearestMonitorWithItsTopLeftShowing) {
    launch(Console::terminal);
    const Rect area = windowManager::onScreen(windows.main);
    EXPECT_EQ(area.x, GetParam().x);
    EXPECT_EQ(area.y, GetParam().y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Monitors, OddlyPlaced,
    testing::Values(
        OddMonitors{"TooLowForTheWindow", 1504, "1024/271x768/203+0+0", "480/127x320/85+1024+0", 1100, 100, 1111, 0},
        OddMonitors{"PointerInTheGap", 2200, "1000/264x768/203+0+0", "1000/264x768/203+1200+0", 1150, 300, 1547, 186}),
    [](const testing::TestParamInfo<OddMonitors> &info) { return std::string(info.param.name); });
// clang-format on

} // namespace
