#include <GL/glut.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "expected_windows.h"
#include "input/pointer.h"
#include "stand_in/toolkit_stand_in.h"
#include "x11/crossings.h"

// After Google Test, whose names its None and Bool macros would break.
#include <X11/X.h>
#include <X11/extensions/XI2.h>

namespace {

struct WindowPointer {
    const ExpectedWindow *window;
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
    std::string label() const { return window->label; }
};

void PrintTo(const WindowPointer &param, std::ostream *out) { *out << param.window->name; }

class Pointer : public standIn::Recording, public testing::WithParamInterface<WindowPointer> {};

TEST_P(Pointer, ButtonIsNamedFromTheTableOrLeavesTheLabelOpen) {
    // Indexed by button, then state; everything else (the wheel, other
    // buttons, other states) leaves the label alone.
    const std::map<std::pair<int, int>, std::string> messages = {
        {{0, 0}, "Mouse Left Button Pressed (Down)...\n"},
        {{0, 1}, "Mouse Left Button Released (Up)...\n"},
        {{1, 0}, "Mouse Middle Button Pressed (Down)...\n"},
        {{1, 1}, "Mouse Middle Button Released (Up)...\n"},
        {{2, 0}, "Mouse Right Button Pressed (Down)...\n"},
        {{2, 1}, "Mouse Right Button Released (Up)...\n"},
    };
    for (int button = -1; button <= 7; ++button) {
        for (int state = -1; state <= 2; ++state) {
            SCOPED_TRACE(testing::Message() << "button " << button << " state " << state);
            const auto named = messages.find({button, state});
            GetParam().mouse(button, state, 12, 34);
            EXPECT_EQ(standIn::takeTrace(),
                      (std::vector<std::string>{GetParam().label() +
                                                (named == messages.end() ? "" : named->second)}));
        }
    }
}

TEST_P(Pointer, DragReportsThePositionInThatWindow) {
    GetParam().motion(10, 20);
    GetParam().motion(-4, 300);
    EXPECT_EQ(standIn::takeTrace(),
              (std::vector<std::string>{GetParam().label() + "Mouse Drag Position: 10, 20.\n" +
                                        GetParam().label() + "Mouse Drag Position: -4, 300.\n"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, Pointer,
    testing::Values(
        WindowPointer{&expectedWindows[0], mainMouse, mainMotion},
        WindowPointer{&expectedWindows[1], subWindow1Mouse, subWindow1Motion},
        WindowPointer{&expectedWindows[2], subWindow2Mouse, subWindow2Motion}),
    [](const testing::TestParamInfo<WindowPointer> &info) { return info.param.window->name; });
// clang-format on

// The main window is current, as the toolkit makes it for its entry handler.
// Each test ends with the pointer reported outside and no crossing kept.
class Crossings : public standIn::Recording {
  protected:
    void SetUp() override {
        Recording::SetUp();
        glutSetWindow(standIn::mainWindowId);
    }

    void TearDown() override {
        standIn::readCrossing({false, NotifyNonlinear, NotifyNormal});
        dispatch(GLUT_LEFT);
        Recording::TearDown();
    }

    // The toolkit dispatches the oldest event and calls the entry handler
    // for it: for a core crossing, and for an XInput2 one through the core
    // crossing it makes of it.
    static std::string dispatch(int state) {
        standIn::dispatchEvent();
        mainEntry(state);
        return standIn::takeOutput();
    }

    static std::string dispatch(const standIn::ServerCrossing &crossing) {
        return dispatch(crossing.entered ? GLUT_ENTERED : GLUT_LEFT);
    }
};

// Watched from the start, as start-up does.
class Entry : public Crossings {
  protected:
    void SetUp() override {
        Crossings::SetUp();
        watchCrossings();
        standIn::takeTrace();
    }
};

const std::string entered = "Mouse entered main window...\n";
const std::string left = "Mouse left main window...\n";

struct ReportedCrossing {
    standIn::ServerCrossing crossing;
    const char *printed;
};

// The main window is 306 x 395; a grab's crossing lies where the pointer was.
// clang-format off
TEST_F(Entry, EachCrossingOfTheOuterBorderIsReportedOnceFromItsOwnEvent) {
    const ReportedCrossing crossings[] = {
        // Into the frame: the core crossing, then the XInput2 one.
        {{true, NotifyNonlinear, NotifyNormal}, "Mouse entered main window...\n"},
        {{true, NotifyNonlinear, NotifyNormal, true}, ""},
        // Onto a subwindow and back to the frame, in either kind.
        {{false, NotifyInferior, NotifyNormal}, ""},
        {{false, NotifyInferior, NotifyNormal, true}, ""},
        {{true, NotifyInferior, NotifyNormal, true}, ""},
        {{true, NotifyInferior, NotifyNormal}, ""},
        // Out across the border.
        {{false, NotifyNonlinear, NotifyNormal}, "Mouse left main window...\n"},
        {{false, NotifyNonlinear, NotifyNormal, true}, ""},
        // A drag from a subwindow back in and out again, the button held:
        // the XInput2 crossings alone.
        {{true, NotifyVirtual, NotifyNormal, true, 3, 100}, "Mouse entered main window...\n"},
        {{false, NotifyVirtual, NotifyNormal, true, -19, 100}, "Mouse left main window...\n"},
        // Let go outside, then back in past a grab ending there.
        {{false, NotifyAncestor, NotifyUngrab, false, -19, 100}, ""},
        {{true, NotifyNonlinear, NotifyUngrab, false, 305, 394}, "Mouse entered main window...\n"},
        // A window manager's focusing click grabs and lets go inside.
        {{false, NotifyAncestor, NotifyGrab, true, 0, 0}, ""},
        {{true, NotifyAncestor, NotifyUngrab}, ""},
        {{false, NotifyAncestor, XINotifyPassiveGrab, true, 100, 200}, ""},
        {{true, NotifyAncestor, XINotifyPassiveUngrab, true, 100, 200}, ""},
        // A grab taking the pointer as it lies just outside the window.
        {{false, NotifyNonlinear, NotifyGrab, false, 306, 10}, "Mouse left main window...\n"},
        {{true, NotifyNonlinear, NotifyUngrab, false, 10, 395}, ""},
        {{true, NotifyNonlinear, NotifyUngrab, true, 10, -1}, ""},
    };
    for (const ReportedCrossing &reported : crossings) {
        const standIn::ServerCrossing &crossing = reported.crossing;
        SCOPED_TRACE(testing::Message() << (crossing.xinput ? "XInput2 " : "core ")
                                        << (crossing.entered ? "entered" : "left") << ", detail "
                                        << crossing.detail << ", mode " << crossing.mode << " at "
                                        << crossing.x << ", " << crossing.y);
        standIn::readCrossing(crossing);
        EXPECT_EQ(dispatch(crossing), reported.printed);
    }
}
// clang-format on

// A flick, or a program stopped for a long while: every crossing is read
// before the first is dispatched, and each is reported in its turn, however
// many there are.
TEST_F(Entry, CrossingsReadAheadAreReportedEachWhenItIsDispatched) {
    constexpr int trips = 5000;
    for (int trip = 0; trip < trips; ++trip) {
        for (const bool in : {true, false}) {
            standIn::readCrossing({in, NotifyNonlinear, NotifyNormal});
            standIn::readCrossing({in, NotifyNonlinear, NotifyNormal, true});
        }
    }
    std::string report;
    for (int trip = 0; trip < trips; ++trip) {
        for (const int state : {GLUT_ENTERED, GLUT_ENTERED, GLUT_LEFT, GLUT_LEFT}) {
            report += dispatch(state);
        }
    }
    std::string expected;
    for (int trip = 0; trip < trips; ++trip) {
        expected += entered + left;
    }
    EXPECT_EQ(report, expected);
}

// A crossing the X server has sent by the time an earlier one is dispatched
// is reported at its own turn, not before the events between them.
TEST_F(Entry, ACrossingSentMeanwhileWaitsForItsTurn) {
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal});
    standIn::sendCrossing({false, NotifyNonlinear, NotifyNormal});
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
    standIn::readSent();
    EXPECT_EQ(dispatch(GLUT_LEFT), left);
}

// The window appearing under the pointer brings crossings of both kinds that
// the toolkit's connection may read before the crossings are watched, and
// the watch's own look at the queue may read more: each is kept once.
TEST_F(Crossings, ThoseReadOrSentBeforeTheWatchBeganAreKeptOnce) {
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal});
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal, true});
    standIn::sendCrossing({false, NotifyVirtual, NotifyNormal});
    standIn::sendCrossing({false, NotifyVirtual, NotifyNormal, true});
    watchCrossings();
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal, true});
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
    EXPECT_EQ(dispatch(GLUT_ENTERED), "");
    EXPECT_EQ(dispatch(GLUT_LEFT), left);
    EXPECT_EQ(dispatch(GLUT_LEFT), "");
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
}

TEST_F(Entry, StatesTheToolkitDoesNotDefineTakeNoCrossing) {
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal});
    standIn::dispatchEvent();
    for (const int state : {2, -1, 7}) {
        mainEntry(state);
    }
    EXPECT_EQ(standIn::takeOutput(), "");
    mainEntry(GLUT_ENTERED);
    EXPECT_EQ(standIn::takeOutput(), entered);
}

} // namespace
