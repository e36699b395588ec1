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

namespace {

struct WindowPointer {
    const ExpectedWindow *window;
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
    void (*passiveMotion)(int, int);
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

TEST_P(Pointer, MovingWithNoButtonHeldIsSilent) {
    GetParam().passiveMotion(10, 20);
    EXPECT_TRUE(standIn::takeTrace().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, Pointer,
    testing::Values(
        WindowPointer{&expectedWindows[0], mainMouse, mainMotion, mainPassiveMotion},
        WindowPointer{&expectedWindows[1], subWindow1Mouse, subWindow1Motion, subWindow1PassiveMotion},
        WindowPointer{&expectedWindows[2], subWindow2Mouse, subWindow2Motion, subWindow2PassiveMotion}),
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
        standIn::readCrossing(false, NotifyNonlinear, NotifyNormal);
        dispatch(GLUT_LEFT);
        Recording::TearDown();
    }

    // The toolkit dispatches the oldest event and calls the entry handler
    // for it, as it does, twice.
    std::string dispatch(int state) {
        standIn::dispatchEvent();
        mainEntry(state);
        mainEntry(state);
        return standIn::takeOutput();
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

struct ReportedCrossing {
    bool entered;
    int detail;
    int mode;
    // Where XQueryPointer finds the pointer when the handler runs.
    bool pointerInside;
    const char *printed;
};

// clang-format off
TEST_F(Entry, EachCrossingOfTheOuterBorderIsReportedOnceFromItsOwnEvent) {
    const ReportedCrossing crossings[] = {
        // Into the frame, the pointer already out again when the handler runs.
        {true, NotifyNonlinear, NotifyNormal, false, "Mouse entered main window...\n"},
        // Onto a subwindow and back to the frame.
        {false, NotifyInferior, NotifyNormal, true, ""},
        {true, NotifyInferior, NotifyNormal, true, ""},
        // Out across the border, though XQueryPointer still finds it inside,
        // as under Xwayland.
        {false, NotifyNonlinear, NotifyNormal, true, "Mouse left main window...\n"},
        // Straight into a subwindow and out of it.
        {true, NotifyNonlinearVirtual, NotifyNormal, true, "Mouse entered main window...\n"},
        {false, NotifyNonlinearVirtual, NotifyNormal, false, "Mouse left main window...\n"},
        // A grab moves no pointer: where it is decides.
        {true, NotifyNonlinear, NotifyUngrab, false, ""},
        {true, NotifyNonlinear, NotifyUngrab, true, "Mouse entered main window...\n"},
        {false, NotifyAncestor, NotifyGrab, true, ""},
        {false, NotifyAncestor, NotifyGrab, false, "Mouse left main window...\n"},
    };
    for (const ReportedCrossing &crossing : crossings) {
        SCOPED_TRACE(testing::Message() << (crossing.entered ? "entered" : "left") << ", detail "
                                        << crossing.detail << ", mode " << crossing.mode);
        standIn::setPointerInside(crossing.pointerInside);
        standIn::readCrossing(crossing.entered, crossing.detail, crossing.mode);
        EXPECT_EQ(dispatch(crossing.entered ? GLUT_ENTERED : GLUT_LEFT), crossing.printed);
    }
}
// clang-format on

// A flick, or a program stopped for a while: both crossings are read before
// the first is dispatched, and each is reported in its turn.
TEST_F(Entry, CrossingsReadAheadAreReportedEachWhenItIsDispatched) {
    standIn::readCrossing(true, NotifyNonlinear, NotifyNormal);
    standIn::readCrossing(false, NotifyNonlinear, NotifyNormal);
    EXPECT_EQ(dispatch(GLUT_ENTERED), "Mouse entered main window...\n");
    EXPECT_EQ(dispatch(GLUT_LEFT), "Mouse left main window...\n");
}

// The window appearing under the pointer brings a crossing that the
// toolkit's connection may read before the crossings are watched.
TEST_F(Crossings, OneQueuedBeforeTheWatchBeganIsReported) {
    standIn::readCrossing(true, NotifyVirtual, NotifyNormal);
    watchCrossings();
    EXPECT_EQ(dispatch(GLUT_ENTERED), "Mouse entered main window...\n");
}

TEST_F(Entry, StatesTheToolkitDoesNotDefineTakeNoCrossing) {
    standIn::readCrossing(true, NotifyNonlinear, NotifyNormal);
    standIn::dispatchEvent();
    for (const int state : {2, -1, 7}) {
        mainEntry(state);
    }
    EXPECT_EQ(standIn::takeOutput(), "");
    mainEntry(GLUT_ENTERED);
    EXPECT_EQ(standIn::takeOutput(), "Mouse entered main window...\n");
}

} // namespace
