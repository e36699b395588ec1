// The walkthrough's section on Windows: what the toolkit delivers there for
// the same actions, recorded from the Windows program under Wine and checked
// against docs/walkthrough.md like the rest.

#include <X11/keysym.h>

#include <utility>
#include <vector>

#include "walkthrough/document.h"
#include "windows/on_wine.h"

namespace {

using walkthrough::expectRecorded;
using walkthrough::Repaints;

using WindowsWalkthrough = OnWine;

TEST_F(WindowsWalkthrough, StartUp) {
    start();
    expectRecorded("windows start-up", startUpReport);
}

TEST_F(WindowsWalkthrough, AClickAndKeysInSubwindowOne) {
    start();
    std::string report = pointUntil(5, startUpSubWindow1.y + 10, enteredLine);
    pointAt(startUpSubWindow1.x + 10, startUpSubWindow1.y + 10);
    screenUser::click(Button1);
    report += withoutArrivalAt(readThrough(expectedWindows[1].repaintLine),
                               expectedWindows[1].label, 10, 10);
    for (const KeySym key : {XK_a, XK_F1}) {
        screenUser::typeKey(key);
        report += readThrough(expectedWindows[1].repaintLine);
    }
    expectRecorded("windows click and keys", report);
}

TEST_F(WindowsWalkthrough, InAcrossTheFrameOntoASubwindowAndOut) {
    start();
    std::string report = pointUntil(5, 10, enteredLine);
    pointAt(startUpSubWindow1.x + 10, startUpSubWindow1.y + 10);
    pointAt(5, 10);
    report += pointUntil(-10, 10, leftLine);
    expectRecorded("windows crossing", report);
}

// Straight onto subwindow 1 from outside, then straight out of it: Windows
// tells only the subwindow, and the program the entry handler.
TEST_F(WindowsWalkthrough, StraightOntoASubwindowAndOut) {
    start();
    std::string report =
        pointUntil(startUpSubWindow1.x + 10, startUpSubWindow1.y + 10, enteredLine);
    restForWine();
    report += pointUntil(-10, startUpSubWindow1.y + 10, leftLine);
    expectRecorded("windows straight through a subwindow", report);
}

// A German, a Russian and a Greek key in subwindow 1, in Windows' ANSI code
// page, and a dead key with the key after it.
TEST_F(WindowsWalkthrough, OtherKeyboards) {
    start();
    std::string report = pointUntil(5, startUpSubWindow1.y + 10, enteredLine);
    pointAt(startUpSubWindow1.x + 10, startUpSubWindow1.y + 10);
    // Each character's keys, typed one after the other.
    const std::pair<const char *, std::vector<std::vector<KeySym>>> typed[] = {
        {"de", {{XK_adiaeresis}, {XK_dead_circumflex, XK_a}}},
        {"ru", {{XK_Cyrillic_ef}}},
        {"gr", {{XK_Greek_alpha}}},
    };
    for (const auto &[layout, characters] : typed) {
        screenUser::useKeyboardLayout(layout);
        for (const std::vector<KeySym> &keys : characters) {
            for (const KeySym key : keys) {
                screenUser::typeKey(key);
            }
            report += readThrough(expectedWindows[1].repaintLine);
        }
    }
    expectRecorded("windows other keyboards", report);
}

// Keys held down in subwindow 1, the X server repeating them as the X
// walkthrough's are, after 500 ms and then twice a second: a letter and an
// arrow held through two repeats each, then Shift held with a letter held
// through one, and a second letter pressed while it is held.
class WindowsWalkthroughHeldKeys : public OnWine {
  protected:
    // Presses `key` and reads its press and `repeats` repeats, each through
    // its repaint; the key stays down.
    std::string holdDown(KeySym key, int repeats) {
        screenUser::pressKey(key);
        std::string report;
        for (int read = 0; read <= repeats; ++read) {
            report += readThrough(expectedWindows[1].repaintLine);
        }
        return report;
    }
};

TEST_F(WindowsWalkthroughHeldKeys, EachRepeatIsAKeyOfItsOwn) {
    start();
    std::string report = pointUntil(5, startUpSubWindow1.y + 10, enteredLine);
    pointAt(startUpSubWindow1.x + 10, startUpSubWindow1.y + 10);
    screenUser::setKeyRepeat(500, 500);
    for (const KeySym key : {XK_a, XK_Left}) {
        report += holdDown(key, 2);
        screenUser::releaseKey(key);
    }
    report += holdDown(XK_Shift_L, 0);
    report += holdDown(XK_a, 1);
    report += holdDown(XK_b, 1);
    for (const KeySym key : {XK_b, XK_a, XK_Shift_L}) {
        screenUser::releaseKey(key);
    }
    expectRecorded("windows held keys", report);
}

TEST_F(WindowsWalkthrough, AResizeBelowTheMinimum) {
    start();
    screenUser::resize(windows.main, minimumMainWindow.width - 50, minimumMainWindow.height - 100);
    std::string report;
    for (const std::string &line : {mainSizeLine(minimumMainWindow.width, minimumMainWindow.height),
                                    std::string(expectedWindows[2].repaintLine)}) {
        report += readThrough(line);
    }
    expectRecorded("windows resize below the minimum", report, Repaints::asWindows);
}

TEST_F(WindowsWalkthrough, EscapeInSubwindowTwo) {
    start();
    std::string report = pointUntil(5, startUpSubWindow2.y + 10, enteredLine);
    pointAt(startUpSubWindow2.x + 10, startUpSubWindow2.y + 10);
    screenUser::typeKey(XK_Escape);
    report += readToEnd();
    expectRecorded("windows escape", walkthrough::withStatus(report, program->waitForExit()));
}

} // namespace
