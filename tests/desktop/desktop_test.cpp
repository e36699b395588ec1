// The program under real window managers: their resizes, states, close and
// input.

#include <X11/keysym.h>

#include "desktop/on_desktop.h"

#include <algorithm>

#include "harness/virtual_screen.h"
#include "harness/wait_status.h"

namespace {

using windowManager::State;

using Desktop = OnDesktop;

struct CornerDrag {
    int dx;
    int dy;
    // Where the main window comes to rest.
    int width;
    int height;
};

// The user's own resize, from the bottom-right corner, from start-up: the
// manager is not asked for a second one, which openbox does not follow.
class CornerDragged : public OnDesktop {
  protected:
    void expectDrag(const CornerDrag &drag) {
        startManaged();
        windowManager::dragCorner(windows.main, drag.dx, drag.dy, minimumMainWindow);
        EXPECT_EQ(awaitRestingLayout(), "");
        const Rect rest = screenUser::geometry(windows.main);
        EXPECT_EQ(rest.width, drag.width);
        EXPECT_EQ(rest.height, drag.height);
    }
};

TEST_P(CornerDragged, OutTheLayoutFollowsThePointer) {
    expectDrag({100, 80, startUpMainWindow.width + 100, startUpMainWindow.height + 80});
}

TEST_P(CornerDragged, InItStopsAtTheMinimum) {
    expectDrag({-280, -330, minimumMainWindow.width, minimumMainWindow.height});
}

struct Excursion {
    const char *name;
    // Away from the start-up size and back, as the manager does it.
    void (*away)(Window);
    void (*back)(Window);
    bool stackingOnly;
};

const Excursion excursions[] = {
    {"Maximize", [](Window w) { windowManager::setState(w, State::maximized, true); },
     [](Window w) { windowManager::setState(w, State::maximized, false); }, true},
    {"FullScreen", [](Window w) { windowManager::setState(w, State::fullScreen, true); },
     [](Window w) { windowManager::setState(w, State::fullScreen, false); }, false},
    {"Iconify", windowManager::iconify, windowManager::activate, true},
};

// Each excursion leaves the start-up size and comes back to it exactly.
TEST_P(Desktop, MaximizeFullScreenAndIconifyComeBackToTheStartUpLayout) {
    startManaged();
    const Rect home = screenUser::geometry(windows.main);
    for (const Excursion &excursion : excursions) {
        if (excursion.stackingOnly && tiling()) {
            continue;
        }
        SCOPED_TRACE(excursion.name);
        excursion.away(windows.main);
        EXPECT_EQ(eventually([&] {
                      const bool moved = screenUser::geometry(windows.main) != home ||
                                         !screenUser::isShown(windows.main);
                      return moved ? "" : "the window did not change";
                  }),
                  "");
        if (screenUser::isShown(windows.main)) {
            EXPECT_EQ(awaitRestingLayout(), "");
        }
        excursion.back(windows.main);
        EXPECT_EQ(eventually([&] {
                      const Rect now = screenUser::geometry(windows.main);
                      return screenUser::isShown(windows.main) && now.width == home.width &&
                                     now.height == home.height
                                 ? ""
                                 : "not back at " + testing::PrintToString(home);
                  }),
                  "");
        EXPECT_EQ(awaitRestingLayout(), "");
        if (!tiling()) {
            EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
            EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
        }
    }
}

TEST_P(Desktop, ClosingThroughTheManagerEndsWithStatusZeroAndTheReportComplete) {
    startManaged(Console::pipe);
    windowManager::close(windows.main);
    EXPECT_THAT(program->waitForExit(), ExitedWith(0));
    EXPECT_EQ(readToEnd(), "");
}

// Over the title bar, into the frame, onto a subwindow and out again.
TEST_P(Desktop, CrossingTheTitleBarTheFrameAndASubwindowIsOneLineEachWay) {
    startManaged();
    const Rect client = windowManager::onScreen(windows.main);
    const windowManager::Extents frame = windowManager::frameExtents(windows.main);
    std::string report;
    if (frame.top > 0) {
        screenUser::movePointerTo(client.x + client.width / 2, client.y - frame.top / 2);
        report += readUpToMarker();
    }
    screenUser::movePointerInto(windows.main, 10, client.height / 2);
    report += readUpToMarker();
    screenUser::movePointerInto(windows.subWindow1, 30, 30);
    report += readUpToMarker();
    screenUser::movePointerInto(windows.main, client.width - 10, client.height - 10);
    report += readUpToMarker();
    // Past the frame's bottom-right corner, or the screen's, where a tiling
    // manager has the frame reach it.
    screenUser::movePointerTo(
        std::min(client.x + client.width + frame.right + 40, virtualScreen::width - 1),
        std::min(client.y + client.height + frame.bottom + 40, virtualScreen::height - 1));
    report += readUpToMarker();
    EXPECT_EQ(report, enteredLine + leftLine);
}

TEST_P(Desktop, AClickInSubwindowTwoThenAKeyAreItsOwn) {
    startManaged();
    screenUser::movePointerInto(windows.subWindow2, 20, 20);
    EXPECT_EQ(readUpToMarker(), enteredLine);
    screenUser::click(Button1);
    // A manager that focuses on a click holds it until it has, as a user
    // sees before typing.
    EXPECT_EQ(readThrough("Released (Up)...\n"), clickLines(expectedWindows[2].label, Button1));
    screenUser::typeKey(XK_a);
    EXPECT_EQ(readThrough(subWindow2Drawn),
              keyLines(expectedWindows[2].label, 'a') + subWindow2Drawn);
    EXPECT_EQ(readUpToMarker(), "");
}

INSTANTIATE_TEST_SUITE_P(Managers, Desktop, testing::ValuesIn(windowManager::managers()),
                         managerName);
// A tiling manager sizes its windows itself: they have no corners to drag.
std::vector<windowManager::Manager> stackingManagers() {
    std::vector<windowManager::Manager> stacking;
    for (const windowManager::Manager &manager : windowManager::managers()) {
        if (!manager.tiling) {
            stacking.push_back(manager);
        }
    }
    return stacking;
}

INSTANTIATE_TEST_SUITE_P(Managers, CornerDragged, testing::ValuesIn(stackingManagers()),
                         managerName);

} // namespace
