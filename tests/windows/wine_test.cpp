// The Windows program under Wine, driven as a user would: what the toolkit
// delivers on Windows, against what the README says each line means. Where
// Windows or Wine differs from X, the README's "On Windows" table names the
// case, and the expectation says why in a line.

#include <X11/keysym.h>

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "crossing_path.h"
#include "harness/painting_check.h"
#include "harness/virtual_screen.h"
#include "harness/wait_status.h"
#include "harness/window_manager.h"
#include "resize_table.h"
#include "seeded_draws.h"
#include "toolkit_release.h"
#include "windows/on_wine.h"

namespace {

using StartUp = OnWine;

// Windows reports each window's size and repaints it as the toolkit makes
// it, the main window first.
TEST_F(StartUp, ReportsEachWindowSizeThenItsRepaint) {
    start();
    EXPECT_EQ(startUpReport, windowsStartUpLines());
}

// The drawing area is centred on the screen. A fresh prefix holds the
// monitor Wine made it with, with no display, until Wine has read the X
// server's, which under load may come after the program has asked.
TEST_F(StartUp, CentresTheDrawingArea) {
    start();
    EXPECT_EQ(mainArea, startUpMainWindow);
}

// The main window shows on the screen; Wine keeps a GL subwindow's pixels
// in an X window of its own, off the screen.
TEST_F(StartUp, PaintsAYellowTeapotOnBlueAboveABlueOneOnYellowInABlackFrame) {
    start();
    EXPECT_EQ(eventually([&] {
                  return checkFrame(screenUser::pixels(windows.main), mainArea.width,
                                    startUpSubWindow1, startUpSubWindow2);
              }),
              "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(screenUser::ownPixels(windows.subWindow1),
                                       startUpSubWindow1.width, expectedWindows[1],
                                       {0, 0, 256, 256});
              }),
              "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(screenUser::ownPixels(windows.subWindow2),
                                       startUpSubWindow2.width, expectedWindows[2],
                                       {96, 0, 64, 64});
              }),
              "");
}

// The report's lines end as Windows programs' do, in "\r\n", written by the
// C library's text mode.
TEST_F(StartUp, EndsEveryLineWithWindowsLineEnds) {
    start(Console::pipe);
    pointAt(10, 10);
    screenUser::typeKey(XK_Escape);
    const std::string rest = program->readToEnd();
    EXPECT_EQ(withoutWindowsLineEnds(rest), enteredLine + keyLines(expectedWindows[0].label, 27));
    size_t bare = 0;
    for (size_t at = rest.find('\n'); at != std::string::npos; at = rest.find('\n', at + 1)) {
        bare += at == 0 || rest[at - 1] != '\r';
    }
    EXPECT_EQ(bare, 0u) << testing::PrintToString(rest);
}

// Under Wine the toolkit takes DISPLAY, which Wine needs for X, as the name
// of a Windows display device, finds none, and says so at every start.
TEST_F(StartUp, UnderWineTheToolkitWarnsOfTheDisplayVariable) {
    start();
    EXPECT_THAT(program->errors(),
                testing::HasSubstr("CreateDC failed, Screen size info may be incorrect"));
}

// How Wine ends the program where Windows has no such ending: the X server's
// connection lost, standard streams closed.
using WineEndings = OnWine;

TEST_F(WineEndings, XkillEndsWithOne) {
    start();
    XKillClient(virtualScreen::connection(), windows.main);
    XSync(virtualScreen::connection(), False);
    EXPECT_THAT(program->waitForExit(), ExitedWith(1));
}

TEST_F(WineEndings, WithOutputClosedEscapeEndsWithFour) {
    launch(Console::pipe, windowsProgram, {STDOUT_FILENO});
    findWindows();
    // No report to say Wine has seen the pointer come: Escape again, a
    // pixel on, until the program ends.
    std::optional<int> ended;
    nudgeUntil(5, 10, [&] {
        screenUser::typeKey(XK_Escape);
        ended = program->waitForExit(aTry());
        return ended.has_value();
    });
    EXPECT_THAT(ended, ExitedWith(4));
}

using Zip = OnWine;

// What a user unzips on a Windows with nothing else installed: the prefix
// is Wine's own, fresh from wineboot.
TEST_F(Zip, HoldsAProgramThatStartsWithNothingElseInstalled) {
    const std::filesystem::path unzipped =
        std::filesystem::temp_directory_path() / ("quillmere-zip-" + std::to_string(getpid()));
    const std::string unzip =
        "unzip -q -o '" + std::string(QUILLMERE_WINDOWS_ZIP) + "' -d '" + unzipped.string() + "'";
    ASSERT_EQ(std::system(unzip.c_str()), 0) << unzip;
    const std::string folder = std::filesystem::path(QUILLMERE_WINDOWS_ZIP).stem().string();
    start(Console::pipe, (unzipped / folder / "quillmere.exe").string());
    EXPECT_EQ(startUpReport, windowsStartUpLines());
    program.reset();
    std::filesystem::remove_all(unzipped);
}

using Pointer = InEachWineWindow;

// A click brings the toolkit's repaint of the window clicked, on Windows.
TEST_P(Pointer, AClickIsPressedThenReleasedThenTheWindowRepainted) {
    start();
    pointInto();
    for (const unsigned int button : {Button1, Button2, Button3}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        screenUser::click(button);
        EXPECT_EQ(withoutArrivalAt(readThrough(expected().repaintLine), label(), 10, 10),
                  clickLines(label(), button) + expected().repaintLine);
    }
}

TEST_P(Pointer, ADragReportsThePositionsInThatWindow) {
    start();
    pointInto();
    const Rect place = placeOf(GetParam());
    // Wine merges the moves it has not yet read: each is waited for.
    screenUser::pressButton(Button1);
    std::string report = readThrough(buttonLine(label(), Button1, true));
    pointAt(place.x + 20, place.y + 15);
    report += readThrough(dragLine(label(), 20, 15));
    pointAt(place.x + 30, place.y + 25);
    report += readThrough(dragLine(label(), 30, 25));
    screenUser::releaseButton(Button1);
    EXPECT_EQ(withoutArrivalAt(report + readThrough(expected().repaintLine), label(), 10, 10),
              buttonLine(label(), Button1, true) + dragLine(label(), 20, 15) +
                  dragLine(label(), 30, 25) + buttonLine(label(), Button1, false) +
                  expected().repaintLine);
}

// The toolkit on Windows takes the wheel's buttons 4 and 5 as X does, a
// label left open for each press and release, and has no handler at all
// for X's buttons 6 to 9 (the wheel's sideways turns, back and forward),
// which Windows sends as their own messages: nothing for them, up to the
// click that follows.
TEST_P(Pointer, TheWheelLeavesTheLabelOpenAndButtonsSixToNineBringNothing) {
    start();
    pointInto();
    for (unsigned int button = 4; button <= 9; ++button) {
        screenUser::click(button);
    }
    screenUser::click(Button1);
    EXPECT_EQ(withoutArrivalAt(readThrough(expected().repaintLine), label(), 10, 10),
              label() + label() + label() + label() + clickLines(label(), Button1) +
                  expected().repaintLine);
}

using Keys = InEachWineWindow;

// Shift's special key comes with its modifier set on Windows, which the
// report does not show: the label alone, continued by the repaint.
TEST_P(Keys, KeysAndSpecialKeysAreReportedEachWithItsRepaint) {
    start();
    pointInto();
    const std::string repaint = expected().repaintLine;
    screenUser::typeKey(XK_a);
    EXPECT_EQ(readThrough(repaint), keyLines(label(), 'a') + repaint);
    screenUser::typeKey(XK_BackSpace);
    EXPECT_EQ(readThrough(repaint),
              keyLines(label(), '\b') + "User is hitting the Back Space key.\n" + repaint);
    screenUser::typeKey(XK_F1);
    EXPECT_EQ(readThrough(repaint), label() + "F1 function key.\n" + repaint);
    screenUser::typeKey(XK_Left);
    EXPECT_EQ(readThrough(repaint), label() + "Left directional key. \n" + repaint);
    screenUser::typeKey(XK_Shift_L);
    EXPECT_EQ(readThrough(repaint), label() + repaint);
}

// The Super (Windows) key calls the special-key handler from freeglut 3.4 on,
// with no message, so the label is left open for the repaint; freeglut 3.2
// makes no call for it, which the key after it shows.
TEST_P(Keys, TheSuperKeyLeavesTheLabelOpenFromFreeglut34On) {
    start();
    pointInto();
    const std::string repaint = expected().repaintLine;
    screenUser::typeKey(XK_Super_L);
    if (!toolkitOlderThan(3, 4)) {
        EXPECT_EQ(readThrough(repaint), label() + repaint);
    }
    screenUser::typeKey(XK_a);
    EXPECT_EQ(readThrough(keyLines(label(), 'a') + repaint), keyLines(label(), 'a') + repaint);
}

// Keys typed together, as a hand holds a modifier: pressed in order and
// released the other way round.
void typeChord(const std::vector<KeySym> &keys) {
    for (const KeySym key : keys) {
        screenUser::pressKey(key);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        screenUser::releaseKey(*key);
    }
}

struct OtherKeyboard {
    const char *layout;
    // Each one character's keys: chords typed one after the other.
    std::vector<std::vector<std::vector<KeySym>>> characters;
    // The byte the toolkit delivers for each.
    std::vector<unsigned char> bytes;
};

// The toolkit's windows on Windows get characters in the ANSI code page
// (Windows-1252 in the suite's prefix): a letter it lacks comes as '?' or as
// the nearest letter it has, and a dead key is one character with the key
// after it.
const OtherKeyboard otherKeyboards[] = {
    {"de",
     {{{XK_adiaeresis}},
      {{XK_ssharp}},
      {{XK_dead_circumflex}, {XK_a}},
      {{XK_dead_circumflex}, {XK_space}},
      {{XK_ISO_Level3_Shift, XK_e}}},
     {0xE4, 0xDF, 0xE2, '^', 0x80}},
    {"ru", {{{XK_Cyrillic_ef}}, {{XK_Cyrillic_a}}, {{XK_Cyrillic_ya}}}, {'?', '?', '?'}},
    {"gr", {{{XK_Greek_alpha}}, {{XK_Greek_omega}}}, {'a', '?'}},
};

TEST_P(Keys, OtherKeyboardsComeInTheAnsiCodePage) {
    start();
    pointInto();
    const std::string repaint = expected().repaintLine;
    for (const OtherKeyboard &keyboard : otherKeyboards) {
        SCOPED_TRACE(keyboard.layout);
        screenUser::useKeyboardLayout(keyboard.layout);
        for (size_t character = 0; character < keyboard.bytes.size(); ++character) {
            for (const std::vector<KeySym> &chord : keyboard.characters[character]) {
                typeChord(chord);
            }
            EXPECT_EQ(readThrough(repaint), keyLines(label(), keyboard.bytes[character]) + repaint)
                << "character " << character;
        }
    }
}

using Escape = InEachWineWindow;

TEST_P(Escape, EndsWithTheStatusOfItsWindowAndTheWholeReportOnAPipe) {
    start(Console::pipe);
    pointInto();
    screenUser::typeKey(XK_Escape);
    EXPECT_EQ(readToEnd(), keyLines(label(), 27));
    EXPECT_THAT(program->waitForExit(), ExitedWith(expected().escapeStatus));
}

INSTANTIATE_TEST_SUITE_P(EachWindow, Pointer, testing::Values(0, 1, 2), wineWindowName);
INSTANTIATE_TEST_SUITE_P(EachWindow, Keys, testing::Values(0, 1, 2), wineWindowName);
INSTANTIATE_TEST_SUITE_P(EachWindow, Escape, testing::Values(0, 1, 2), wineWindowName);

using Crossing = OnWine;

// Each path ends outside, so that the escape over the frame after it brings
// the entered line, and the report, read to its end, shows that nothing more
// came: out and back over the frame, between the frame and the subwindows,
// straight out of each subwindow, and straight onto one from outside.
std::vector<CrossingPath> crossingPaths() {
    std::vector<CrossingPath> paths;
    std::vector<Step> overTheFrame;
    for (int trip = 0; trip < 2; ++trip) {
        overTheFrame.push_back({5, 10, enteredLine});
        overTheFrame.push_back({-10, 10, leftLine});
    }
    overTheFrame.push_back({5, 10, enteredLine});
    for (int window = 1; window <= 2; ++window) {
        const Rect place = placeOf(window);
        overTheFrame.push_back({place.x + 10, place.y + 10, ""});
        overTheFrame.push_back({5, place.y + 10, ""});
        overTheFrame.push_back({place.x + 20, place.y + 10, ""});
    }
    overTheFrame.push_back({5, startUpSubWindow2.y + 10, ""});
    overTheFrame.push_back({-10, 10, leftLine});
    paths.push_back({"OutAndBackOverTheFrameAndNoneBetweenItAndTheSubwindows", overTheFrame});
    for (int window = 1; window <= 2; ++window) {
        const Rect place = placeOf(window);
        paths.push_back({"StraightOutOfSubwindow" + std::to_string(window) + "AndBack",
                         {{5, place.y + 10, enteredLine},
                          {place.x + 10, place.y + 10, ""},
                          {-10, place.y + 10, leftLine},
                          {5, place.y + 10, enteredLine},
                          {-10, 10, leftLine}}});
    }
    const Rect one = placeOf(1);
    paths.push_back(
        {"StraightOntoSubwindow1AndOutOverTheFrame",
         {{one.x + 10, one.y + 10, enteredLine}, {5, one.y + 10, ""}, {-10, 10, leftLine}}});
    return paths;
}

class Path : public OnWine, public testing::WithParamInterface<CrossingPath> {};

TEST_P(Path, IsOneLineEachWayAcrossTheBorderAndNoneWithin) {
    start();
    std::string report;
    std::string expected;
    // A move that brings no line is rested on until Wine's timer has looked,
    // so that a line it wrongly brought would come before the next.
    for (const Step &step : GetParam().steps) {
        if (step.report.empty()) {
            pointAt(step.x, step.y);
            restForWine();
        } else {
            report += pointUntil(step.x, step.y, step.report);
            expected += step.report;
        }
    }
    report += escapeOverTheFrame();
    EXPECT_EQ(report, expected + enteredLine + keyLines(expectedWindows[0].label, 27));
}

INSTANTIATE_TEST_SUITE_P(Crossing, Path, testing::ValuesIn(crossingPaths()),
                         [](const testing::TestParamInfo<CrossingPath> &info) {
                             return info.param.name;
                         });

// Quick jumps among the three windows, special keys typed at each place: Wine
// drops the leaves asked for meanwhile, and the toolkit, never told of its
// own, asks for none again. Once the pointer has moved on within a window
// after them, each crossing is a line again.
TEST_F(Crossing, AfterJumpsWithKeysTypedAtEachPlaceEachCrossingIsALineAgain) {
    start();
    const Rect one = placeOf(1);
    const Rect two = placeOf(2);
    const std::pair<int, int> places[] = {
        {one.x + 10, one.y + 10}, {two.x + 10, two.y + 10}, {5, 10}, {one.x + 20, one.y + 20}};
    const KeySym keys[] = {XK_Left, XK_Up,     XK_Right, XK_Down, XK_Prior, XK_Next, XK_Home,
                           XK_End,  XK_Insert, XK_F1,    XK_F2,   XK_F3,    XK_F4,   XK_F5};
    std::string report;
    for (int round = 0; round < 3; ++round) {
        for (const auto &[x, y] : places) {
            pointAt(x, y);
            for (const KeySym key : keys) {
                screenUser::typeKey(key);
            }
        }
    }
    pointAt(one.x + 30, one.y + 30);
    restForWine();
    for (int trip = 0; trip < 2; ++trip) {
        report += pointUntil(-10, 10, leftLine);
        report += pointUntil(5, 10, enteredLine);
    }
    report += escapeOverTheFrame();
    EXPECT_EQ(crossingLines(report), enteredLine + leftLine + enteredLine + leftLine + enteredLine);
}

// A hand's walk among the windows, its jumps, clicks and drags drawn from a
// fixed seed, resting long enough at each place for Wine's leave timer; the
// seed's walk lets go of drags pressed on the frame over a subwindow and
// goes straight out, among much else. The
// report has a line wherever the walk crosses the outer border, with a
// button held or not, and none within, each in its place among the clicks'
// and drags' lines, as the layout says.
TEST_F(Crossing, AWalkWithClicksAndDragsIsOneLineEachWayAtEachCrossingOfTheBorder) {
    constexpr int jumps = 40;
    start();
    std::string report = pointUntil(5, 10, enteredLine);
    std::string expected = enteredLine;
    // Which window of the layout holds (x, y) of the main window's drawing
    // area: 0 the frame, 1 and 2 the subwindows, -1 none.
    const auto windowAt = [](int x, int y) {
        for (int window = 2; window >= 0; --window) {
            const Rect place = placeOf(window);
            if (x >= place.x && y >= place.y && x < place.x + place.width &&
                y < place.y + place.height) {
                return window;
            }
        }
        return -1;
    };
    SeededDraws draw(3);
    const auto between = [&](int low, int high) { return draw.between(low, high); };
    // A place outside to the left, on the frame's left margin, or in a
    // subwindow.
    const auto anywhere = [&] {
        switch (between(0, 3)) {
        case 0:
            return std::pair{between(-60, -10), between(0, 394)};
        case 1:
            return std::pair{between(3, 20), between(3, 390)};
        default: {
            const Rect place = placeOf(between(1, 2));
            return std::pair{between(place.x + 2, place.x + place.width - 3),
                             between(place.y + 2, place.y + place.height - 3)};
        }
        }
    };
    // Each line expected is read through before the hand goes on.
    const auto expect = [&](const std::string &line) {
        report += readThrough(line);
        expected += line;
    };
    int x = 5;
    int y = 10;
    // What the comment above says the seed's walk does, counted.
    int dragsLetGoOverAnotherWindow = 0;
    int jumpsStraightOutOfASubwindow = 0;
    // Where each press was, in the pressed window's pixels, for the drag line
    // Windows may report there after it (see withoutArrivalAt).
    std::vector<std::tuple<std::string, int, int>> presses;
    const auto press = [&](int window) {
        const ExpectedWindow &pressed = expectedWindows[static_cast<size_t>(window)];
        const Rect place = placeOf(window);
        presses.emplace_back(pressed.label, x - place.x, y - place.y);
        screenUser::pressButton(Button1);
        expect(buttonLine(pressed.label, Button1, true));
    };
    // Each line of a jump's crossing, where it crosses the border.
    const auto jumpTo = [&](int toX, int toY) {
        const bool wasInside = windowAt(x, y) >= 0;
        jumpsStraightOutOfASubwindow += windowAt(x, y) > 0 && windowAt(toX, toY) < 0;
        pointAt(toX, toY);
        if (wasInside != (windowAt(toX, toY) >= 0)) {
            expect(wasInside ? leftLine : enteredLine);
        }
        x = toX;
        y = toY;
    };
    for (int jump = 0; jump < jumps; ++jump) {
        const int window = windowAt(x, y);
        const int action = window >= 0 ? between(0, 4) : 0;
        SCOPED_TRACE(testing::Message() << "jump " << jump << " from (" << x << ", " << y << ")");
        if (action == 1) {
            const ExpectedWindow &clicked = expectedWindows[static_cast<size_t>(window)];
            press(window);
            screenUser::releaseButton(Button1);
            expect(buttonLine(clicked.label, Button1, false) + clicked.repaintLine);
        }
        if (action == 2) {
            // A drag through a place on the way, resting there too, its moves
            // all the pressed window's.
            const ExpectedWindow &dragged = expectedWindows[static_cast<size_t>(window)];
            const Rect place = placeOf(window);
            press(window);
            for (int held = 0; held < 2; ++held) {
                const auto [toX, toY] = anywhere();
                jumpTo(toX, toY);
                expect(dragLine(dragged.label, toX - place.x, toY - place.y));
                restForWine();
            }
            dragsLetGoOverAnotherWindow += window == 0 && windowAt(x, y) > 0;
            screenUser::releaseButton(Button1);
            expect(buttonLine(dragged.label, Button1, false) + dragged.repaintLine);
        }
        const auto [toX, toY] = anywhere();
        jumpTo(toX, toY);
        restForWine();
    }
    report += escapeOverTheFrame();
    expected += (windowAt(x, y) >= 0 ? "" : enteredLine) + keyLines(expectedWindows[0].label, 27);
    for (const auto &[label, pressX, pressY] : presses) {
        ASSERT_EQ(expected.find(dragLine(label, pressX, pressY)), std::string::npos);
        report = withoutArrivalAt(report, label, pressX, pressY);
    }
    EXPECT_EQ(report, expected);
    EXPECT_GT(dragsLetGoOverAnotherWindow, 0);
    EXPECT_GT(jumpsStraightOutOfASubwindow, 0);
}

using DragAcross = InEachWineWindow;

// With a button held Windows gives the pressed window every move, wherever
// the pointer is, and the toolkit no crossing: out and back over the border
// is a line each way all the same, each before the drag line past it.
TEST_P(DragAcross, ADragOutAndBackIsOneLineEachWay) {
    start();
    pointInto();
    const Rect place = placeOf(GetParam());
    screenUser::pressButton(Button1);
    std::string report = readThrough(buttonLine(label(), Button1, true));
    pointAt(-10, place.y + 10);
    report += readThrough(dragLine(label(), -10 - place.x, 10));
    pointAt(place.x + 20, place.y + 15);
    report += readThrough(dragLine(label(), 20, 15));
    screenUser::releaseButton(Button1);
    report += readThrough(expected().repaintLine);
    report += escapeOverTheFrame();
    EXPECT_EQ(withoutArrivalAt(report, label(), 10, 10),
              buttonLine(label(), Button1, true) + leftLine + dragLine(label(), -10 - place.x, 10) +
                  enteredLine + dragLine(label(), 20, 15) + buttonLine(label(), Button1, false) +
                  expected().repaintLine + keyLines(expectedWindows[0].label, 27));
}

INSTANTIATE_TEST_SUITE_P(EachWindow, DragAcross, testing::Values(0, 1), wineWindowName);

// Where a drag pressed on the frame is let go, in the main window's drawing
// area, having passed over subwindow 1 on the way.
struct LetGo {
    const char *name;
    int x;
    int y;
};

void PrintTo(const LetGo &letGo, std::ostream *out) { *out << letGo.name; }

constexpr LetGo overSubwindow1{"OverSubwindow1", 50, 50};

class DragLetGo : public OnWine {
  protected:
    // The drag rests over subwindow 1 until Wine has told the main window
    // that the pointer left its own area, and goes on there. Windows sends no
    // move after the release: straight out in one move is a line all the
    // same, and back in another.
    void expectStraightOutAfterLettingGo(const LetGo &letGo) {
        const std::string label = expectedWindows[0].label;
        std::string report = pointUntil(5, 10, enteredLine);
        pointAt(10, 10);
        screenUser::pressButton(Button1);
        report += readThrough(buttonLine(label, Button1, true));
        std::string expected = enteredLine + buttonLine(label, Button1, true);
        for (const auto &[x, y] :
             {std::pair{40, 40}, std::pair{45, 45}, std::pair{letGo.x, letGo.y}}) {
            pointAt(x, y);
            report += readThrough(dragLine(label, x, y));
            expected += dragLine(label, x, y);
            restForWine();
        }
        screenUser::releaseButton(Button1);
        report += readThrough(expectedWindows[0].repaintLine);
        pointAt(-10, 10);
        report += readThrough(leftLine);
        report += escapeOverTheFrame();
        EXPECT_EQ(withoutArrivalAt(report, label, 10, 10),
                  expected + buttonLine(label, Button1, false) + expectedWindows[0].repaintLine +
                      leftLine + enteredLine + keyLines(label, 27));
    }
};

class DragLetGoAt : public DragLetGo, public testing::WithParamInterface<LetGo> {};

TEST_P(DragLetGoAt, ThenStraightOutIsOneLineEachWay) {
    start();
    expectStraightOutAfterLettingGo(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Places, DragLetGoAt,
                         testing::Values(overSubwindow1,
                                         LetGo{"OverSubwindow2", 40, startUpSubWindow2.y + 10},
                                         LetGo{"BackOnTheFrame", 5, 300}),
                         [](const testing::TestParamInfo<LetGo> &info) { return info.param.name; });

// Wine's virtual desktop, one X window the size of a screen: the program's
// windows are drawn inside it with Windows' own frames, and its drawing area
// is centred on that desktop.
TEST_F(DragLetGo, InWinesVirtualDesktopThenStraightOutIsOneLineEachWay) {
    constexpr int desktopWidth = 1024;
    constexpr int desktopHeight = 768;
    program = std::make_unique<RunningProgram>(
        windowsProgram, Console::pipe,
        ProgramOptions{.runUnder = std::vector<std::string>{"wine", "explorer",
                                                            "/desktop=quillmere," +
                                                                std::to_string(desktopWidth) + "x" +
                                                                std::to_string(desktopHeight)},
                       .environment = wine::environment()});
    EXPECT_EQ(readThrough(expectedWindows[2].repaintLine, wine::startPatience()),
              windowsStartUpLines());
    findWindows();
    mainArea = {(desktopWidth - startUpMainWindow.width) / 2,
                (desktopHeight - startUpMainWindow.height) / 2, startUpMainWindow.width,
                startUpMainWindow.height};
    expectStraightOutAfterLettingGo(overSubwindow1);
}

// Started with the pointer where a subwindow opens: the entered line comes
// at start-up, and going on onto the frame prints nothing.
TEST_F(Crossing, StartedOverASubwindowTheEnteredLineComesAtStartUp) {
    screenUser::movePointerTo(startUpMainWindow.x + startUpSubWindow1.x + 10,
                              startUpMainWindow.y + startUpSubWindow1.y + 10);
    start();
    std::string report = startUpReport;
    if (report.find(enteredLine) == std::string::npos) {
        report += readThrough(enteredLine);
    }
    EXPECT_EQ(withoutLine(report, enteredLine), windowsStartUpLines());
    restForWine();
    EXPECT_EQ(escapeOverTheFrame(), keyLines(expectedWindows[0].label, 27));
}

// A letter held down in subwindow 1, which the X server repeats as set
// here, after 150 ms and then every 150 ms: Wine gives the toolkit a key for
// each repeat, reported as on X, each with its repaint.
using HeldKey = OnWine;

TEST_F(HeldKey, IsReportedAtEveryRepeatAndTheReleaseBringsNothing) {
    start();
    const Rect place = placeOf(1);
    pointUntil(place.x + 10, place.y + 10, enteredLine);
    screenUser::setKeyRepeat(150, 150);
    const std::string typed = keyLines(expectedWindows[1].label, 'a');
    screenUser::pressKey(XK_a);
    // The press and three repeats.
    std::string report;
    for (int read = 0; read < 4; ++read) {
        report += readThrough(typed);
    }
    screenUser::releaseKey(XK_a);
    // Escape over the frame ends the report, past what the release brought.
    std::string rest = escapeOverTheFrame();
    const std::string escape = keyLines(expectedWindows[0].label, 27);
    ASSERT_TRUE(rest.ends_with(escape)) << rest;
    report += rest.substr(0, rest.size() - escape.size());
    EXPECT_EQ(heldKeysProblem(report, {typed}, 4, expectedWindows[1].repaintLine), "") << report;
}

using Resize = OnWine;

// Windows keeps the window at its minimum track size itself: a smaller size
// asked through the X server comes to the toolkit as the minimum.
TEST_F(Resize, BelowTheMinimumWindowsGivesTheMinimumAndTheLayoutFollows) {
    start();
    screenUser::resize(windows.main, minimumMainWindow.width - 50, minimumMainWindow.height - 100);
    const std::vector<std::string> lines =
        sizeLines(minimumMainWindow.width, minimumMainWindow.height);
    // No label left open: the toolkit never had a size to refuse.
    EXPECT_EQ(readThrough(lines[0]), lines[0]);
    // The subwindows' size lines follow in turn, with repaints among them as
    // Windows gets to each window.
    std::string rest = readThrough(lines[2]);
    for (const ExpectedWindow &window : expectedWindows) {
        while (rest.find(window.repaintLine) != std::string::npos) {
            rest = withoutLine(rest, window.repaintLine);
        }
    }
    EXPECT_EQ(rest, lines[1] + lines[2]);
}

// Pipes and files get each finished line as it ends: the start-up report is
// there while the program runs.
class Output : public OnWine, public testing::WithParamInterface<Console> {};

TEST_P(Output, GetsEachLineWhileTheProgramRuns) {
    start(GetParam());
    if (GetParam() == Console::file) {
        EXPECT_EQ(withoutWindowsLineEnds(program->fileContents()), windowsStartUpLines());
    }
    EXPECT_FALSE(program->waitForExit(std::chrono::milliseconds(0)).has_value());
}

INSTANTIATE_TEST_SUITE_P(EachConsole, Output, testing::Values(Console::pipe, Console::file),
                         [](const testing::TestParamInfo<Console> &info) {
                             return info.param == Console::pipe ? "Pipe" : "File";
                         });

class UnderOpenbox : public OnWine {
  protected:
    void SetUp() override {
        ASSERT_TRUE(windowManager::start(windowManager::managers().front())) << "no openbox";
        OnWine::SetUp();
    }
    void TearDown() override {
        OnWine::TearDown();
        windowManager::stop();
    }
};

// Started minimized, the main window has no area, which the toolkit reports,
// and nothing is repainted; shown, it reports its size and every window
// repaints.
TEST_F(UnderOpenbox, StartedIconicTheMainWindowHasNoAreaUntilShown) {
    launch(Console::pipe, windowsProgram, {}, {"-iconic"});
    EXPECT_EQ(readThrough(subWindowSizeLine(expectedWindows[2], startUpSubWindow2),
                          wine::startPatience()),
              mainSizeLine(0, 0) + subWindowSizeLine(expectedWindows[1], startUpSubWindow1) +
                  subWindowSizeLine(expectedWindows[2], startUpSubWindow2));
    std::vector<Window> titled;
    ASSERT_TRUE(waitUntil([&] { return !(titled = screenUser::titledWindows()).empty(); }));
    windowManager::activate(titled.front());
    const std::string sized = mainSizeLine(startUpMainWindow.width, startUpMainWindow.height);
    std::string shown = readThrough(expectedWindows[2].repaintLine);
    // The main window may repaint once more first, as the manager activates it.
    if (shown.rfind(sized + expectedWindows[0].repaintLine + expectedWindows[0].repaintLine, 0) ==
        0) {
        shown = withoutLine(shown, expectedWindows[0].repaintLine);
    }
    EXPECT_EQ(shown, sized + expectedWindows[0].repaintLine + expectedWindows[1].repaintLine +
                         expectedWindows[2].repaintLine);
}

TEST_F(UnderOpenbox, TheFramesCloseEndsWithStatusZeroAndTheReportComplete) {
    start(Console::pipe);
    windowManager::close(windows.main);
    EXPECT_EQ(readToEnd(), "");
    EXPECT_THAT(program->waitForExit(), ExitedWith(0));
}

} // namespace
