// The program under Wayland compositors, through Xwayland, with real input:
// each compositor nested in a host Xvfb of its own, XTEST on the host moving
// its seat.

#include "harness/on_screen.h"
#include "resize_table.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <sstream>

#include "harness/compositor.h"
#include "harness/virtual_screen.h"
#include "harness/wait_status.h"
#include "harness/window_manager.h"

namespace {

using compositor::Compositor;

class OnCompositor : public OnScreen, public testing::WithParamInterface<Compositor> {
  protected:
    void SetUp() override {
        repaintsAgainAtStartUp = true;
        startCompositor(1);
    }

    void TearDown() override {
        program.reset();
        compositor::stop();
    }

    void startCompositor(int outputs) {
        std::string log;
        ASSERT_TRUE(compositor::start(GetParam(), outputs, log))
            << GetParam().name << " did not start: " << log;
        OnScreen::SetUp();
    }

    bool pointerInsideMain() {
        const auto [x, y] = screenUser::pointerIn(windows.main);
        const Rect main = screenUser::geometry(windows.main);
        return x >= 0 && y >= 0 && x < main.width && y < main.height;
    }

    // The compositor's own resize: its modifier held, its button dragged from
    // near the bottom-right corner by (dx, dy), in steps, as a hand does.
    void resizeAsTheCompositorDoes(int dx, int dy) {
        const Rect before = windowManager::onScreen(windows.main);
        const int x = before.width - 10;
        const int y = before.height - 10;
        screenUser::movePointerInto(windows.main, x, y);
        const int rootX = before.x + x;
        const int rootY = before.y + y;
        const int steps = 20;
        const auto stepTo = [&](int step, int nudge) {
            screenUser::movePointerUnheeded(rootX + dx * step / steps + nudge,
                                            rootY + dy * step / steps);
        };
        const auto sized = [&](int width, int height) {
            const Rect now = screenUser::geometry(windows.main);
            return now.width == width && now.height == height;
        };
        // Weston now and then lets a press go by; the hand then tries again.
        int nudge = 0;
        windowManager::dragTaken(
            windows.main, before,
            [&] {
                screenUser::pressKey(GetParam().modifier);
                screenUser::pressButton(GetParam().resizeButton);
            },
            [&] { stepTo(1, nudge ^= 1); },
            [&] {
                screenUser::releaseButton(GetParam().resizeButton);
                screenUser::releaseKey(GetParam().modifier);
                screenUser::movePointerUnheeded(rootX, rootY);
            });
        for (int step = 2; step <= steps; ++step) {
            stepTo(step, 0);
        }
        // The button goes up once the window has caught up, or could not.
        waitUntil(
            [&] {
                return sized(std::max(minimumMainWindow.width, before.width + dx),
                             std::max(minimumMainWindow.height, before.height + dy));
            },
            std::chrono::steady_clock::now() + 2 * aTry());
        screenUser::releaseButton(GetParam().resizeButton);
        screenUser::releaseKey(GetParam().modifier);
    }

    // Starts the program and moves the pointer into its window. Weston now
    // and then shows a new window elsewhere than the X server says it is, so
    // that the pointer never reaches it there: the program is then started
    // again. The last start is kept however it went, so that the test goes
    // on with a program to read.
    void startReached(Console console = Console::terminal) {
        constexpr int attempts = 3;
        for (int attempt = 1;; ++attempt) {
            start(console);
            if (screenUser::movePointerInto(windows.main, 5, 5)) {
                return;
            }
            if (attempt == attempts) {
                ADD_FAILURE() << "the pointer never reached the window";
                return;
            }
            program.reset();
            transcript.clear();
        }
    }

    // Into subwindow 1, past what that crossing reports.
    void pointIntoSubWindow1() {
        screenUser::movePointerInto(windows.subWindow1, 40, 40);
        readUpToMarker();
    }
    // The sizes first and exactly; then the repaints, each window's at least
    // once and in the compositor's order, and nothing else but the entered line,
    // which comes only where the X server has the pointer inside.
    void expectExactStartUp() {
        startReached();
        readUpToMarker();
        const std::string sizes = startUpSizeLines();
        EXPECT_EQ(transcript.substr(0, sizes.size()), sizes) << transcript;
        std::string rest =
            withoutMarkers(transcript.substr(std::min(sizes.size(), transcript.size())));
        const std::string &entered = enteredLine;
        const size_t at = rest.find(entered);
        if (at != std::string::npos) {
            rest.erase(at, entered.size());
        }
        EXPECT_EQ(at != std::string::npos, pointerInsideMain()) << transcript;
        for (const ExpectedWindow &window : expectedWindows) {
            EXPECT_NE(rest.find(window.repaintLine), std::string::npos) << transcript;
            for (size_t line = rest.find(window.repaintLine); line != std::string::npos;
                 line = rest.find(window.repaintLine)) {
                rest.erase(line, std::string(window.repaintLine).size());
            }
        }
        EXPECT_EQ(rest, "") << transcript;
        const Rect main = screenUser::geometry(windows.main);
        EXPECT_EQ(main.width, startUpMainWindow.width);
        EXPECT_EQ(main.height, startUpMainWindow.height);
        EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
        EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    }

    // In X pixels, whatever the compositor's scale: a drag's line says where
    // the X server has the pointer.
    void expectClickDragAndKey() {
        startReached();
        pointIntoSubWindow1();
        const std::string label = expectedWindows[1].label;
        screenUser::click(Button1);
        EXPECT_EQ(readThrough("Released (Up)...\n"), clickLines(label, Button1));

        screenUser::pressButton(Button1);
        readThrough("Pressed (Down)...\n");
        screenUser::movePointerInto(windows.subWindow1, 60, 70);
        const auto [x, y] = screenUser::pointerIn(windows.subWindow1);
        EXPECT_NE(readThrough(dragLine(label, x, y)), "");
        screenUser::releaseButton(Button1);
        readThrough("Released (Up)...\n");

        screenUser::typeKey(XK_a);
        EXPECT_EQ(readThrough(subWindow1Drawn), keyLines(label, 'a') + subWindow1Drawn);
        EXPECT_EQ(readUpToMarker(), "");
    }
};

// Its name, and its scale where that is not 1, as 1_5 for 1.5.
std::string compositorName(const testing::TestParamInfo<Compositor> &info) {
    if (info.param.scale == 1) {
        return info.param.name;
    }
    std::ostringstream scale;
    scale << info.param.scale;
    std::string name = info.param.name + "AtScale" + scale.str();
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

TEST_P(OnCompositor, StartsWithTheExactReportAndTheStartUpLayout) { expectExactStartUp(); }

TEST_P(OnCompositor, AClickADragAndAKeyInSubwindowOneAreItsOwn) { expectClickDragAndKey(); }

// What the X server tells a watching client of the suite's own is what the
// program reports: one line each way where the server reports the crossing
// (weston, sway), none where it reports none (mutter and kwin, with nothing
// but the bare desktop beside the window, whose Xwayland keeps its pointer
// where it last was over an X window).
TEST_P(OnCompositor, OutOntoTheDesktopAndBackIsWhatTheXServerReports) {
    startReached();
    pointIntoSubWindow1();
    screenUser::movePointerInto(windows.main, 10, 10);
    readUpToMarker();
    Display *watcher = XOpenDisplay(virtualScreen::name().c_str());
    ASSERT_NE(watcher, nullptr);
    XSelectInput(watcher, windows.main, EnterWindowMask | LeaveWindowMask);
    XSync(watcher, False);

    const Rect main = windowManager::onScreen(windows.main);
    // Well clear of the window, its decorations and any panel, and back. The
    // X server may report the crossings a little after it has the pointer
    // back: where it reported the way out, the way in is waited for.
    screenUser::movePointerTo(main.x + main.width + 200, main.y + main.height / 2);
    screenUser::movePointerInto(windows.main, 10, 10);

    const std::string &left = leftLine;
    const std::string &entered = enteredLine;
    const bool reportsCrossings = GetParam().reportsDesktopCrossings;
    const std::string expected = reportsCrossings ? left + entered : "";
    std::string reported;
    const auto drain = [&] {
        XSync(watcher, False);
        while (XPending(watcher) > 0) {
            XEvent event;
            XNextEvent(watcher, &event);
            if (event.xcrossing.detail != NotifyInferior && event.xcrossing.mode == NotifyNormal) {
                reported += event.type == EnterNotify ? entered : left;
            }
        }
    };
    if (expected.empty()) {
        drain();
    } else {
        EXPECT_TRUE(waitUntil([&] {
            drain();
            return reported == expected;
        })) << "the watcher saw "
            << testing::PrintToString(reported);
    }
    XCloseDisplay(watcher);
    EXPECT_EQ(reported, expected);
    // The program is told of each crossing as the watcher is, and reports it
    // once the toolkit has handled it.
    std::vector<std::string> lines;
    for (size_t at = 0; at < reported.size(); at = reported.find('\n', at) + 1) {
        lines.push_back(reported.substr(at, reported.find('\n', at) + 1 - at));
    }
    EXPECT_EQ(readUntilShown(lines), reported);
}

TEST_P(OnCompositor, AResizeAskedThroughTheXServerIsReportedExactly) {
    startReached();
    screenUser::resize(windows.main, 406, 495);
    const std::string report = readUntilShown(sizeLines(406, 495));
    EXPECT_EQ(awaitRestingLayout(), "");
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), expectedSubWindow1(406, 495));
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), expectedSubWindow2(406, 495));
}

TEST_P(OnCompositor, ItsOwnResizeOutLaysTheWindowOutByTheRule) {
    startReached();
    resizeAsTheCompositorDoes(100, 80);
    EXPECT_EQ(awaitRestingLayout(), "");
    const Rect rest = screenUser::geometry(windows.main);
    EXPECT_GT(rest.width, startUpMainWindow.width);
    EXPECT_GT(rest.height, startUpMainWindow.height);
}

TEST_P(OnCompositor, ItsOwnResizeFarInRestsAtTheMinimumOrAbove) {
    startReached();
    resizeAsTheCompositorDoes(-400, -400);
    EXPECT_EQ(awaitRestingLayout(), "");
    const Rect rest = screenUser::geometry(windows.main);
    EXPECT_GE(rest.width, minimumMainWindow.width);
    EXPECT_GE(rest.height, minimumMainWindow.height);
    EXPECT_LT(rest.width, startUpMainWindow.width);
}

TEST_P(OnCompositor, EscapeInSubwindowTwoEndsWithStatusTwo) {
    startReached(Console::pipe);
    screenUser::movePointerInto(windows.subWindow2, 20, 20);
    // A click first, as a user gives a new window the focus where the
    // compositor does not (kwin); clicked again if it went by, as weston
    // under load now and then lets one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        screenUser::click(Button1);
        if (program->readThrough("Released (Up)...\n", 3 * aTry())) {
            break;
        }
    }
    screenUser::typeKey(XK_Escape);
    EXPECT_THAT(program->waitForExit(), ExitedWith(2));
}

INSTANTIATE_TEST_SUITE_P(Compositors, OnCompositor, testing::ValuesIn(compositor::compositors()),
                         compositorName);

// With two outputs, Xwayland's pointer is not the user's: the program asks
// no position, and the compositor places the window wholly on one output,
// kwin on the output that holds the user's pointer, weston on the first:
// weston leaves a new X window where it was created unless that is (0, 0),
// and the toolkit creates one that asks no position at (-1, -1).
class TwoOutputs : public OnCompositor {
  protected:
    void SetUp() override {
        repaintsAgainAtStartUp = true;
        startCompositor(2);
    }

    // The output a window lies wholly on; -1 where it lies on none.
    static int outputHolding(const Rect &area) {
        const int output = area.x / compositor::outputWidth;
        const bool whole = area.x >= 0 && area.y >= 0 &&
                           area.x + area.width <= (output + 1) * compositor::outputWidth &&
                           area.y + area.height <= compositor::outputHeight;
        return whole ? output : -1;
    }

    static bool asksAPosition(Window window) {
        XSizeHints hints{};
        long supplied = 0;
        XGetWMNormalHints(virtualScreen::connection(), window, &hints, &supplied);
        return (hints.flags & (USPosition | PPosition)) != 0;
    }
};

TEST_P(TwoOutputs, TheWindowAsksNoPositionAndOpensWhollyOnTheOutputTheCompositorChooses) {
    for (int output = 0; output < 2; ++output) {
        SCOPED_TRACE(testing::Message() << "the user's pointer on output " << output);
        compositor::moveHostPointer(output, compositor::outputWidth / 2,
                                    compositor::outputHeight / 2);
        start();
        const Rect area = windowManager::onScreen(windows.main);
        EXPECT_FALSE(asksAPosition(windows.main));
        const int expected =
            GetParam().onTwoOutputs == compositor::Placement::pointersOutput ? output : 0;
        EXPECT_EQ(outputHolding(area), expected) << testing::PrintToString(area);
        program.reset();
    }
}

std::vector<Compositor> withOutputs() {
    std::vector<Compositor> found;
    for (const Compositor &candidate : compositor::compositors()) {
        if (candidate.onTwoOutputs != compositor::Placement::untried) {
            found.push_back(candidate);
        }
    }
    return found;
}

// At a scale other than 1 the compositor scales the window up; in X pixels
// it is the same window, with the same report.
using AtAScale = OnCompositor;

TEST_P(AtAScale, StartsWithTheExactReportAndTheStartUpLayout) { expectExactStartUp(); }

TEST_P(AtAScale, AClickADragAndAKeyInSubwindowOneAreItsOwn) { expectClickDragAndKey(); }

INSTANTIATE_TEST_SUITE_P(Compositors, AtAScale, testing::ValuesIn(compositor::scaledCompositors()),
                         compositorName);

INSTANTIATE_TEST_SUITE_P(Compositors, TwoOutputs, testing::ValuesIn(withOutputs()), compositorName);

} // namespace
