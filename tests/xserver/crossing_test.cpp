// Crossings of the main window on a real X server, however fast and however
// late.

#include "crossing_path.h"
#include "harness/on_screen.h"
#include "harness/other_grab.h"
#include "harness/virtual_screen.h"

#include <X11/keysym.h>
#include <signal.h>

namespace {

const std::string &entered = enteredLine;
const std::string &left = leftLine;

class Crossing : public OnScreen, public testing::WithParamInterface<CrossingPath> {};

TEST_P(Crossing, IsOneLineEachWayAcrossTheBorderOfTheMainWindowAndNoneWithin) {
    start();
    for (const Step &step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.x << ", " << step.y);
        screenUser::movePointerTo(startUpMainWindow.x + step.x, startUpMainWindow.y + step.y);
        EXPECT_EQ(readUpToMarker(), step.report);
    }
}

// Subwindow 1 starts at (25, 25), subwindow 2 at (25, 306).
INSTANTIATE_TEST_SUITE_P(
    Paths, Crossing,
    testing::Values(
        CrossingPath{"FrameSubwindowFrameOut",
                     {{10, 10, entered}, {100, 100, ""}, {10, 10, ""}, {-10, 10, left}}},
        CrossingPath{"StraightThroughSubwindowTwo", {{100, 330, entered}, {100, 500, left}}}),
    [](const testing::TestParamInfo<CrossingPath> &info) { return info.param.name; });

// However late the program gets to a crossing, it reports the crossing the
// X server saw, not where the pointer is by then.
using LateCrossing = OnScreen;

TEST_F(LateCrossing, AFlickInAndOutIsOneLineEachWay) {
    start();
    screenUser::flickPointer(startUpMainWindow.x + 100, startUpMainWindow.y + 100,
                             startUpMainWindow.x - 10, startUpMainWindow.y + 100);
    EXPECT_EQ(readUpToMarker(), entered + left);
}

// Another program takes the pointer while it is inside, as a window manager
// does for its own move or resize; the pointer goes on moving under the
// grab, and is let go.
const char *grabName(GrabKind kind) { return kind == GrabKind::xinput2 ? "XInput2" : "Core"; }

class OtherProgramsGrab : public OnScreen,
                          public testing::WithParamInterface<std::tuple<GrabKind, CrossingPath>> {};

TEST_P(OtherProgramsGrab, TakenInsideEachStepEndsOnWhetherThePointerIsInside) {
    const auto &[kind, path] = GetParam();
    start();
    screenUser::movePointerTo(startUpMainWindow.x + 10, startUpMainWindow.y + 10);
    ASSERT_EQ(readUpToMarker(), entered);
    OtherGrab grab(kind);
    // The pointer is taken, and still inside.
    EXPECT_EQ(readUpToMarker(), "");
    for (const Step &step : path.steps) {
        SCOPED_TRACE(testing::Message()
                     << (step.letGo ? "let go" : "to ") << step.x << ", " << step.y);
        if (step.letGo) {
            grab.release();
        } else {
            screenUser::movePointerTo(startUpMainWindow.x + step.x, startUpMainWindow.y + step.y);
        }
        // A line the program finds by looking where the pointer went comes
        // once it has read the pointer's motion: waited for, then the marker.
        EXPECT_EQ(step.report.empty() ? readUpToMarker() : readUntilShown({step.report}),
                  step.report);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OtherProgramsGrab,
    testing::Combine(
        testing::Values(GrabKind::xinput2, GrabKind::core),
        testing::Values(
            CrossingPath{"OutLetGoOutsideAndBack",
                         {{-10, 10, left}, letGoAt(-10, 10), {10, 10, entered}}},
            CrossingPath{"WithinLetGoInsideAndOut",
                         {{100, 100, ""}, letGoAt(100, 100), {-10, 100, left}}},
            CrossingPath{"OutBackInLetGoAndOut",
                         {{-10, 10, left}, {10, 10, entered}, letGoAt(10, 10), {10, -10, left}}})),
    [](const testing::TestParamInfo<std::tuple<GrabKind, CrossingPath>> &info) {
        return grabName(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

using AppearingWindow = OnScreen;

TEST_F(AppearingWindow, AroundThePointerReportsItEnteredOnce) {
    screenUser::movePointerTo(startUpMainWindow.x + 100, startUpMainWindow.y + 100);
    start();
    const std::string report = startUpReport + readUpToMarker();
    EXPECT_EQ(occurrences(report, entered), 1) << report;
    EXPECT_EQ(occurrences(report, left), 0) << report;
}

// Moves the pointer and the left button as a hand does, each move waited
// for at the X server, and works out from the path alone what the program
// prints for it: a line each time the pointer crosses the main window's
// outer border, and, with the button held, a drag line in the window it was
// pressed in, in that window's own pixels.
class Hand {
  public:
    void moveTo(int x, int y) {
        screenUser::movePointerTo(startUpMainWindow.x + x, startUpMainWindow.y + y);
        const bool inside =
            x >= 0 && y >= 0 && x < startUpMainWindow.width && y < startUpMainWindow.height;
        if (inside != inside_) {
            expected += inside ? entered : left;
            inside_ = inside;
        }
        if (held_ != nullptr) {
            expected += dragLine(held_->label, x - heldAt_.x, y - heldAt_.y);
        }
        x_ = x;
        y_ = y;
    }

    // In subwindow 1, as every press here is.
    void press() {
        ASSERT_TRUE(inSubWindow1()) << "at " << x_ << ", " << y_;
        screenUser::pressButton(Button1);
        held_ = &expectedWindows[1];
        heldAt_ = startUpSubWindow1;
        expected += buttonLine(held_->label, Button1, true);
    }

    void release() {
        screenUser::releaseButton(Button1);
        expected += buttonLine(held_->label, Button1, false);
        held_ = nullptr;
    }

    // A drag out past the left edge and back into subwindow 1, in steps of
    // `step` pixels.
    void dragOutAndBack(int step) {
        const int from = x_;
        for (int x = from - step; x > -40; x -= step) {
            moveTo(x, y_);
        }
        for (int x = -40; x <= from; x += step) {
            moveTo(x, y_);
        }
    }

    std::string expected;

  private:
    bool inSubWindow1() const {
        return x_ >= startUpSubWindow1.x && y_ >= startUpSubWindow1.y &&
               x_ < startUpSubWindow1.x + startUpSubWindow1.width &&
               y_ < startUpSubWindow1.y + startUpSubWindow1.height;
    }

    bool inside_ = false;
    int x_ = -1;
    int y_ = -1;
    const ExpectedWindow *held_ = nullptr;
    Rect heldAt_{};
};

struct Drag {
    const char *name;
    // Pixels a move.
    int step;
    int trips;
    // Whether the report is read after every move, as a hand paces it.
    bool paced;
};

void PrintTo(const Drag &drag, std::ostream *out) { *out << drag.name; }

class DragOut : public OnScreen, public testing::WithParamInterface<Drag> {};

// During a drag the X server reports the crossings of the main window only
// through XInput2, which the toolkit passes on as crossings of its own.
TEST_P(DragOut, AndBackWithTheButtonHeldIsReportedLeftAndEnteredEachTrip) {
    start();
    Hand hand;
    hand.moveTo(100, 100);
    hand.press();
    std::string report = readUpToMarker();
    for (int trip = 0; trip < GetParam().trips; ++trip) {
        hand.dragOutAndBack(GetParam().step);
        if (GetParam().paced) {
            report += readUpToMarker();
        }
    }
    hand.release();
    report += readUpToMarker();
    EXPECT_EQ(report, hand.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, DragOut,
                         testing::Values(Drag{"PacedAsAHandMoves", 20, 1, true},
                                         Drag{"FastManyTimes", 70, 300, false}),
                         [](const testing::TestParamInfo<Drag> &info) { return info.param.name; });

// Stopped, the program reads nothing while the X server queues what happens;
// once it goes on, it reports every crossing in its turn.
class Stopped : public OnScreen {
  protected:
    void stop() { kill(program->pid(), SIGSTOP); }
    void goOn() { kill(program->pid(), SIGCONT); }
};

TEST_F(Stopped, ThroughTwelveHundredTripsInAndOutReportsEachTripAndEndsWhereThePointerIs) {
    start();
    Hand hand;
    stop();
    for (int trip = 0; trip < 1200; ++trip) {
        hand.moveTo(10, 10);
        hand.moveTo(-10, 10);
    }
    hand.moveTo(10, 10);
    goOn();
    EXPECT_EQ(readUpToMarker(), hand.expected);
}

TEST_F(Stopped, HundredsOfTripsBetweenTheFrameAndASubwindowAreOneLineEachWay) {
    start();
    Hand hand;
    stop();
    hand.moveTo(10, 10);
    for (int trip = 0; trip < 500; ++trip) {
        hand.moveTo(100, 100);
        hand.moveTo(10, 10);
    }
    hand.moveTo(-10, 10);
    goOn();
    EXPECT_EQ(readUpToMarker(), entered + left);
}

TEST_F(Stopped, ADragOutLetGoOutsideAndBackInIsLeftThenEntered) {
    start();
    Hand hand;
    hand.moveTo(100, 100);
    readUpToMarker();
    hand.expected.clear();
    stop();
    hand.press();
    hand.moveTo(-40, 100);
    hand.release();
    hand.moveTo(100, 100);
    goOn();
    EXPECT_EQ(readUpToMarker(), hand.expected);
}

// The key goes to the window the pointer is in, and its lines come after the
// crossing that brought the pointer there, however fast the two follow.
TEST_F(LateCrossing, InKeyOutManyTimesAtFullSpeedKeepsEachLineInItsPlace) {
    start();
    constexpr int trips = 200;
    screenUser::inOneBurst([] {
        for (int trip = 0; trip < trips; ++trip) {
            screenUser::movePointerUnheeded(startUpMainWindow.x + 10, startUpMainWindow.y + 10);
            screenUser::typeKey(XK_a);
            screenUser::movePointerUnheeded(startUpMainWindow.x - 10, startUpMainWindow.y + 10);
        }
    });
    const std::string typed = keyLines(expectedWindows[0].label, 'a');
    std::string expected;
    for (int trip = 0; trip < trips; ++trip) {
        expected += entered + typed + left;
    }
    EXPECT_EQ(without(readPastBarrier(), mainDrawn), expected);
}

// A display of two X screens: the X server sends the main window no crossing
// as the pointer goes to the other screen, nor as it comes back inside; the
// next crossing of the border is reported as ever.
class SecondScreen : public OnScreen {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            virtualScreen::useInstead(virtualScreen::startServer(std::vector<std::pair<int, int>>{
                {virtualScreen::width, virtualScreen::height}, {800, 600}})));
        OnScreen::SetUp();
    }
};

TEST_F(SecondScreen, GoingThereAndBackInsideIsNoCrossing) {
    start();
    const std::pair<int, int> inside{startUpMainWindow.x + 10, startUpMainWindow.y + 10};
    const std::pair<int, int> outside{startUpMainWindow.x - 10, startUpMainWindow.y + 10};
    const struct {
        int screen;
        std::pair<int, int> at;
        std::string report;
    } steps[] = {{0, inside, entered}, {1, {100, 100}, ""}, {0, inside, ""}, {0, outside, left}};
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "to screen " << step.screen << " at " << step.at.first
                                        << ", " << step.at.second);
        screenUser::warpPointerTo(step.at.first, step.at.second, step.screen);
        EXPECT_EQ(readUpToMarker(), step.report);
    }
}

} // namespace
