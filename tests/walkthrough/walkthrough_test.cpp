// Each recorded block of docs/walkthrough.md is what the program prints for
// one thing a user does, on the suite's private Xvfb, driven as a user
// would. With QUILLMERE_RECORD_WALKTHROUGH set (scripts/walkthrough) the
// blocks are written into the document; otherwise each case fails where its
// block is no longer what the program prints.

#include <gmock/gmock.h>

#include <signal.h>

#include <algorithm>

#include "harness/on_screen.h"
#include "harness/wait_status.h"
#include "resize_table.h"
#include "walkthrough/document.h"

#include <X11/keysym.h>

namespace {

using walkthrough::expectRecorded;
using walkthrough::recording;
using walkthrough::Repaints;

class Walkthrough : public OnScreen {
  protected:
    // The main window's picture beside the document, when recording, once
    // every repaint asked for is drawn: what the user sees then. What this
    // reads is not the section's, but is read always, so that what follows
    // is read the same way when checking.
    void picture(const std::string &name) {
        readPastBarrier();
        if (recording()) {
            walkthrough::writePicture(name, windows.main);
        }
    }

    // Resizes the main window through the X server, as a manager does during
    // a corner drag, and reads until each of `lines` has come.
    std::string resizeReading(int width, int height, const std::vector<std::string> &lines) {
        screenUser::resize(windows.main, width, height);
        return readUntilShown(lines);
    }

    // Types each key in turn, reading each one's lines through the repaint
    // that follows every key.
    std::string type(const std::vector<KeySym> &keys, const std::string &repainted) {
        std::string report;
        for (const KeySym key : keys) {
            screenUser::typeKey(key);
            report += readThrough(repainted);
        }
        return report + readUpToMarker();
    }

    // The report to its end, then the status as a shell shows it.
    std::string ending() {
        const std::optional<int> status = program->waitForExit();
        return walkthrough::withStatus(readToEnd(), status);
    }
};

TEST_F(Walkthrough, StartUp) {
    start();
    expectRecorded("start-up", startUpReport + readUpToMarker());
    picture("start-up");
}

// The window opens around the pointer: the X server reports the pointer
// coming in as the window is shown.
TEST_F(Walkthrough, StartUpWithThePointerInside) {
    screenUser::movePointerTo(startUpMainWindow.x + startUpMainWindow.width / 2,
                              startUpMainWindow.y + startUpMainWindow.height / 2);
    launch(Console::terminal);
    // The first repaints come after the events read with them, a marker
    // read as early too: each window's is waited for.
    expectRecorded("start-up with the pointer inside",
                   readUntilShown({mainDrawn, subWindow1Drawn, subWindow2Drawn}),
                   Repaints::asWindows);
}

TEST_F(Walkthrough, EachButtonClickedInEachWindowIsReportedAsRecorded) {
    start();
    std::string report;
    for (const Window window : {windows.main, windows.subWindow1, windows.subWindow2}) {
        screenUser::movePointerInto(window, 10, 10);
        report += readUpToMarker();
        for (const unsigned int button : {Button1, Button2, Button3}) {
            screenUser::click(button);
            report += readUpToMarker();
        }
    }
    expectRecorded("buttons", report);
}

TEST_F(Walkthrough, Drag) {
    start();
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    std::string report = readUpToMarker();
    screenUser::pressButton(Button1);
    for (const int step : {1, 2, 3}) {
        screenUser::movePointerInto(windows.subWindow1, 10 + 20 * step, 10 + 10 * step);
    }
    screenUser::releaseButton(Button1);
    expectRecorded("drag", report + readUpToMarker());
}

TEST_F(Walkthrough, DragOutAndBack) {
    start();
    screenUser::movePointerInto(windows.subWindow1, 10, 100);
    std::string report = readUpToMarker();
    screenUser::pressButton(Button1);
    for (const int x : {-5, -40, -5, 10}) {
        screenUser::movePointerInto(windows.subWindow1, x, 100);
    }
    screenUser::releaseButton(Button1);
    expectRecorded("drag out and back", report + readUpToMarker());
}

TEST_F(Walkthrough, KeysAndSpecialKeysInSubwindowTwoAreReportedAsRecorded) {
    start();
    screenUser::movePointerInto(windows.subWindow2, 10, 10);
    const std::string entered = readUpToMarker();
    expectRecorded("keys", entered + type({XK_a, XK_BackSpace, XK_Return, XK_space, XK_F1, XK_Left,
                                           XK_Shift_L},
                                          subWindow2Drawn));
}

// Typed while the program is busy, so that the toolkit reads them together:
// each asks for a repaint, and they share one.
TEST_F(Walkthrough, KeysFasterThanARepaint) {
    start();
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    readUpToMarker();
    ASSERT_EQ(kill(program->pid(), SIGSTOP), 0);
    for (const KeySym key : {XK_a, XK_b, XK_c, XK_d, XK_e}) {
        screenUser::typeKey(key);
    }
    ASSERT_EQ(kill(program->pid(), SIGCONT), 0);
    const std::string keys = readThrough(subWindow1Drawn);
    expectRecorded("keys in one read", keys + readUpToMarker());
}

// Keys held down in subwindow 1, the X server repeating them as
// `xset r rate 500 2` sets it (after 500 ms, then twice a second), slow
// enough that each is let go between two repeats; Xvfb's own is 660 ms,
// then 25 a second.
class HeldKeys : public Walkthrough {
  protected:
    void SetUp() override {
        Walkthrough::SetUp();
        screenUser::setKeyRepeat(500, 500);
    }

    void startWithThePointerInSubwindow1() {
        start();
        screenUser::movePointerInto(windows.subWindow1, 10, 10);
        readUpToMarker();
    }

    // Presses `key` and reads its press and `repeats` repeats, each through
    // its repaint; the key stays down.
    std::string holdDown(KeySym key, int repeats) {
        screenUser::pressKey(key);
        std::string report;
        for (int read = 0; read <= repeats; ++read) {
            report += readThrough(subWindow1Drawn);
        }
        return report;
    }
};

// A letter and then an arrow, each held through two repeats and let go.
TEST_F(HeldKeys, ALetterAndASpecialKeyAreReportedAtEachRepeat) {
    startWithThePointerInSubwindow1();
    std::string report;
    for (const KeySym key : {XK_a, XK_Left}) {
        report += holdDown(key, 2);
        screenUser::releaseKey(key);
        report += readUpToMarker();
    }
    expectRecorded("held keys", report);
}

// Shift held, then a letter held with it, then a second letter pressed
// while the first is still down, and all let go.
TEST_F(HeldKeys, ShiftIsNotRepeatedAndASecondLetterTakesTheRepeatsOver) {
    startWithThePointerInSubwindow1();
    std::string report = holdDown(XK_Shift_L, 0);
    report += holdDown(XK_a, 1);
    report += holdDown(XK_b, 1);
    for (const KeySym key : {XK_b, XK_a, XK_Shift_L}) {
        screenUser::releaseKey(key);
    }
    expectRecorded("held keys with shift", report + readUpToMarker());
}

// Under a German and a Russian layout: a Latin-1 letter, a dead key and the
// letter after it, then Cyrillic keys, which bring nothing, and a key after
// them.
TEST_F(Walkthrough, OtherKeyboards) {
    start();
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    readUpToMarker();
    screenUser::useKeyboardLayout("de");
    expectRecorded("german keyboard",
                   type({XK_adiaeresis, XK_ssharp, XK_dead_acute, XK_e}, subWindow1Drawn));
    screenUser::useKeyboardLayout("ru");
    screenUser::typeKey(XK_Cyrillic_ef);
    screenUser::typeKey(XK_Cyrillic_ghe);
    std::string report = readUpToMarker();
    report += type({XK_space}, subWindow1Drawn);
    expectRecorded("russian keyboard", report);
}

TEST_F(Walkthrough, ResizeOut) {
    start();
    expectRecorded("resize out", resizeReading(406, 495, resizedLines(406, 495)),
                   Repaints::asWindows);
    picture("grown");
}

// Down to the minimum, which is taken, and then below it, which is not: the
// main window, asked back, repaints, and the subwindows, untouched, do not.
TEST_F(Walkthrough, ResizeInToTheMinimumAndBelow) {
    start();
    const Rect &minimum = minimumMainWindow;
    expectRecorded(
        "resize to the minimum",
        resizeReading(minimum.width, minimum.height, resizedLines(minimum.width, minimum.height)),
        Repaints::asWindows);
    picture("minimum");
    expectRecorded("resize below the minimum",
                   resizeReading(minimum.width - 1, minimum.height - 10,
                                 {mainSizeLine(minimum.width, minimum.height) + mainDrawn}),
                   Repaints::asWindows);
}

TEST_F(Walkthrough, Crossing) {
    start();
    const int x = startUpMainWindow.x;
    const int y = startUpMainWindow.y;
    std::string report;
    for (const auto &[dx, dy] : {std::pair{10, 10}, {100, 100}, {10, 10}, {-10, 10}}) {
        screenUser::movePointerTo(x + dx, y + dy);
        report += readUpToMarker();
    }
    expectRecorded("crossing", report);
}

class Escape : public Walkthrough, public testing::WithParamInterface<int> {};

TEST_P(Escape, InEachWindow) {
    start(Console::pipe);
    const Window all[] = {windows.main, windows.subWindow1, windows.subWindow2};
    screenUser::movePointerInto(all[GetParam()], 10, 10);
    const std::string entered = readUpToMarker();
    screenUser::typeKey(XK_Escape);
    expectRecorded("escape " + std::string(expectedWindows[GetParam()].name), entered + ending());
}

INSTANTIATE_TEST_SUITE_P(EachWindow, Escape, testing::Values(0, 1, 2), windowName);

TEST_F(Walkthrough, TheManagersClose) {
    start(Console::pipe);
    screenUser::closeFromWindowManager(windows.main);
    expectRecorded("close", ending());
}

} // namespace
