// The Windows room's crossings on real windows under Wine: the three
// windows' own messages, sent as Windows would send them, and where the
// pointer is, set as a hand would put it.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/crossings.h"
#include "win32/current_window.h"

namespace {

// The main window's drawing area on the screen, and its subwindows in it.
constexpr RECT mainArea{100, 100, 406, 495};
constexpr RECT subWindow1Area{25, 25, 281, 281};
constexpr RECT subWindow2Area{25, 306, 281, 370};

// Each call of the entry handler, with the crossing it took.
std::vector<std::string> calls;

void recordEntry(int state) {
    const std::optional<Crossing> crossing = takeCrossing(state == GLUT_ENTERED);
    std::string call = state == GLUT_ENTERED ? "entered" : "left";
    call += crossing ? " at " + std::to_string(crossing->x) + ", " + std::to_string(crossing->y)
                     : " with no crossing";
    calls.push_back(call);
}

// The room watches one main window a process, as the program has one: each
// case runs in a process of its own, as CTest runs them.
class Crossings : public testing::Test {
  protected:
    void SetUp() override {
        main = makeCurrentWindow(WS_POPUP, mainArea);
        watchCrossings(recordEntry);
        subWindow1 = makeSubwindow(main, subWindow1Area);
        subWindow2 = makeSubwindow(main, subWindow2Area);
        calls.clear();
    }

    // The pointer at (x, y) of the main window's drawing area.
    static void pointAt(int x, int y) { SetCursorPos(mainArea.left + x, mainArea.top + y); }

    // A move in `window`'s own pixels, with these buttons held.
    static void move(HWND window, int x, int y, WPARAM buttons = 0) {
        SendMessageA(window, WM_MOUSEMOVE, buttons,
                     MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }

    static void leave(HWND window) { SendMessageA(window, WM_MOUSELEAVE, 0, 0); }

    static std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    HWND main = nullptr;
    HWND subWindow1 = nullptr;
    HWND subWindow2 = nullptr;
};

using Calls = std::vector<std::string>;

// Straight onto a subwindow from outside, and straight out of it: Windows
// tells the subwindow alone.
TEST_F(Crossings, StraightIntoASubwindowAndOutOfItIsACallEachWay) {
    pointAt(35, 35);
    move(subWindow1, 10, 10);
    EXPECT_EQ(takeCalls(), (Calls{"entered at 35, 35"}));
    move(subWindow1, 12, 10);
    EXPECT_EQ(takeCalls(), Calls{});
    pointAt(-50, -50);
    leave(subWindow1);
    EXPECT_EQ(takeCalls(), (Calls{"left at -50, -50"}));
}

// The main window hears the pointer leave its own area for a subwindow's,
// and a subwindow hears it go onto the frame: no crossing either way.
TEST_F(Crossings, BetweenTheFrameAndASubwindowThereIsNoCall) {
    pointAt(5, 5);
    move(main, 5, 5);
    EXPECT_EQ(takeCalls(), (Calls{"entered at 5, 5"}));
    for (const HWND subWindow : {subWindow1, subWindow2}) {
        pointAt(30, subWindow == subWindow1 ? 30 : 310);
        leave(main);
        move(subWindow, 5, 4);
        pointAt(5, 5);
        leave(subWindow);
        move(main, 5, 5);
    }
    EXPECT_EQ(takeCalls(), Calls{});
    pointAt(-1, 5);
    leave(main);
    EXPECT_EQ(takeCalls(), (Calls{"left at -1, 5"}));
}

// With a button held the window pressed gets every move, wherever the
// pointer is: out of the main window and back is a call each way, and onto
// the frame none.
TEST_F(Crossings, ADragFromASubwindowOutAndBackIsACallEachWay) {
    pointAt(35, 35);
    move(subWindow1, 10, 10);
    takeCalls();
    move(subWindow1, -20, 10, MK_LBUTTON);
    move(subWindow1, -26, 10, MK_LBUTTON);
    move(subWindow1, -25, 10, MK_LBUTTON);
    move(subWindow1, 300, 10, MK_LBUTTON);
    EXPECT_EQ(takeCalls(), (Calls{"left at -1, 35", "entered at 0, 35", "left at 325, 35"}));
}

// The toolkit's own calls, for the main window's area alone, find no
// crossing: this room has made its own.
TEST_F(Crossings, TheToolkitsOwnCallsFindNoCrossing) {
    pointAt(35, 35);
    move(subWindow1, 10, 10);
    EXPECT_FALSE(takeCrossing(true));
    EXPECT_FALSE(takeCrossing(false));
}

} // namespace
