// The Windows room's crossings on real windows under Wine: the three
// windows' own messages, sent as Windows would send them, where the pointer
// is, set as a hand would put it, and the leaves Windows itself posts.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/crossings.h"
#include "platform/main_window.h"
#include "win32/current_window.h"

namespace {

// The main window's drawing area on the screen, and its subwindows in it.
constexpr RECT mainArea{100, 100, 406, 495};
constexpr RECT subWindow1Area{25, 25, 281, 281};
constexpr RECT subWindow2Area{25, 306, 281, 370};

// Where the room said the pointer went, as the entry handler prints it: a
// call whose crossing changes whether the pointer is inside.
std::vector<std::string> calls;
bool inside = false;

void recordEntry(int state) {
    const std::optional<Crossing> crossing = takeCrossing(state == GLUT_ENTERED);
    if (crossing && crossing->inside != inside) {
        inside = crossing->inside;
        calls.push_back((inside ? "entered at " : "left at ") + std::to_string(crossing->x) + ", " +
                        std::to_string(crossing->y));
    }
}

// A main window of its own for each case, as the program has one.
class Crossings : public testing::Test {
  protected:
    void SetUp() override {
        main = makeCurrentWindow(WS_POPUP, mainArea);
        keepMainWindow();
        watchCrossings(recordEntry);
        subWindow1 = makeSubwindow(main, subWindow1Area);
        subWindow2 = makeSubwindow(main, subWindow2Area);
        calls.clear();
        inside = false;
    }

    void TearDown() override {
        DestroyWindow(main);
        takeCalls();
    }

    // The pointer at (x, y) of the main window's drawing area.
    static void pointAt(int x, int y) { SetCursorPos(mainArea.left + x, mainArea.top + y); }

    // A pointer message in `window`'s own pixels, with these buttons held.
    static void send(HWND window, UINT message, int x, int y, WPARAM buttons = 0) {
        SendMessageA(window, message, buttons,
                     MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    static void move(HWND window, int x, int y, WPARAM buttons = 0) {
        send(window, WM_MOUSEMOVE, x, y, buttons);
    }

    // What Windows tells the windows as a hand moves the pointer between
    // them: the window it leaves hears of it as its leave is tracked.
    static void leave(HWND window) { SendMessageA(window, WM_MOUSELEAVE, 0, 0); }

    static std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    // The messages Windows posts, dispatched until a call comes: Wine
    // notices a leave late, on a timer.
    static std::vector<std::string> callsOnceWindowsHasTold() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (calls.empty() && std::chrono::steady_clock::now() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&message);
            }
        }
        return takeCalls();
    }

    HWND main = nullptr;
    HWND subWindow1 = nullptr;
    HWND subWindow2 = nullptr;
};

using Calls = std::vector<std::string>;

// Straight onto a subwindow from outside, and straight out of it: Windows
// tells the subwindow alone, and only where the room has asked it to.
TEST_F(Crossings, StraightIntoASubwindowAndOutOfItIsACallEachWay) {
    pointAt(35, 35);
    move(subWindow1, 10, 10);
    EXPECT_EQ(takeCalls(), (Calls{"entered at 35, 35"}));
    move(subWindow1, 12, 10);
    EXPECT_EQ(takeCalls(), Calls{});
    pointAt(-50, -50);
    EXPECT_EQ(callsOnceWindowsHasTold(), (Calls{"left at -50, -50"}));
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

// Pressed on the frame, which holds the capture as the toolkit takes it,
// dragged onto a subwindow or back onto the frame and let go there: Windows
// sends no move after the release, so the room asks to be told of the
// pointer leaving the window it was let go over, and the way straight out
// is a call.
TEST_F(Crossings, ADragLetGoOverASubwindowOrTheFrameThenStraightOutIsACall) {
    for (const POINT release : {POINT{35, 35}, POINT{5, 300}}) {
        SCOPED_TRACE(testing::Message() << "let go at " << release.x << ", " << release.y);
        pointAt(5, 5);
        move(main, 5, 5);
        send(main, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
        SetCapture(main);
        pointAt(40, 40);
        move(main, 40, 40, MK_LBUTTON);
        pointAt(release.x, release.y);
        move(main, release.x, release.y, MK_LBUTTON);
        send(main, WM_LBUTTONUP, release.x, release.y);
        ReleaseCapture();
        EXPECT_EQ(takeCalls(), (Calls{"entered at 5, 5"}));
        pointAt(-50, -50);
        EXPECT_EQ(callsOnceWindowsHasTold(), (Calls{"left at -50, -50"}));
    }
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
