// The pointer reports against the stand-ins: buttons and drags in each
// window, and which crossings the main window's entry handler reports.

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "expected_report.h"
#include "expected_windows.h"
#include "input/pointer.h"
#include "stand_in/platform_stand_in.h"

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
    EachWindow, Pointer,
    testing::Values(
        WindowPointer{&expectedWindows[0], mainMouse, mainMotion},
        WindowPointer{&expectedWindows[1], subWindow1Mouse, subWindow1Motion},
        WindowPointer{&expectedWindows[2], subWindow2Mouse, subWindow2Motion}),
    [](const testing::TestParamInfo<WindowPointer> &info) { return info.param.window->name; });
// clang-format on

// The main window is current, as the toolkit makes it for its entry handler,
// and its crossings are watched, as start-up has them.
class Entry : public standIn::Recording {
  protected:
    void SetUp() override {
        Recording::SetUp();
        glutSetWindow(standIn::mainWindowId);
        watchCrossings(mainEntry);
        standIn::takeTrace();
    }
};

// A crossing the window system reports, the call of the entry handler that
// takes it, and what it prints.
struct EntryCall {
    Crossing crossing;
    int state;
    std::string printed;
};

constexpr std::uint8_t firstPointer = 2;
constexpr std::uint8_t secondPointer = 10;

Crossing in(std::int16_t x = 10, std::int16_t y = 10) {
    return {true, false, false, allPointers, x, y};
}
Crossing out(std::int16_t x = -1, std::int16_t y = 10) {
    return {false, false, false, allPointers, x, y};
}
Crossing inferior(bool entered) { return {entered, true, false, allPointers, 30, 30}; }
Crossing byGrab(bool entered, std::int16_t x, std::int16_t y) {
    return {entered, false, true, allPointers, x, y};
}
Crossing ofPointer(bool entered, std::uint8_t pointer) {
    return {entered, false, false, pointer, static_cast<std::int16_t>(entered ? 10 : -1), 10};
}

void expectCalls(const std::vector<EntryCall> &calls) {
    for (const EntryCall &call : calls) {
        const Crossing &crossing = call.crossing;
        SCOPED_TRACE(testing::Message()
                     << (crossing.entered ? "entered" : "left")
                     << (crossing.inferior ? " inferior" : "")
                     << (crossing.byGrab ? " by a grab" : "") << " pointer "
                     << int{crossing.pointer} << " at " << crossing.x << ", " << crossing.y);
        standIn::keepCrossing(crossing);
        mainEntry(call.state);
        EXPECT_EQ(standIn::takeOutput(), call.printed);
    }
}

const std::string &entered = enteredLine;
const std::string &left = leftLine;

// The main window is 306 x 395; a grab's crossing lies where the pointer was.
// clang-format off
TEST_F(Entry, OnlyACrossingOfTheOuterBorderThatChangesWhetherThePointerIsInIsReported) {
    expectCalls({
        {in(), GLUT_ENTERED, entered},
        // Onto a subwindow and back.
        {inferior(false), GLUT_LEFT, ""},
        {inferior(true), GLUT_ENTERED, ""},
        {out(), GLUT_LEFT, left},
        // A second call for the same crossing, which finds it in already.
        {in(), GLUT_ENTERED, entered},
        {in(), GLUT_ENTERED, ""},
        {out(), GLUT_LEFT, left},
        {out(), GLUT_LEFT, ""},
        // A grab taking the pointer and giving it back inside says nothing;
        // one whose crossing lies outside is the way out.
        {in(), GLUT_ENTERED, entered},
        {byGrab(false, 0, 0), GLUT_LEFT, ""},
        {byGrab(true, 305, 394), GLUT_ENTERED, ""},
        {byGrab(false, 306, 10), GLUT_LEFT, left},
        {byGrab(true, 10, 395), GLUT_ENTERED, ""},
        {byGrab(true, 10, -1), GLUT_ENTERED, ""},
        {byGrab(true, 100, 200), GLUT_ENTERED, entered},
        {out(), GLUT_LEFT, left},
    });
}

// Where the window system tells pointers apart, the first in and the last
// out are reported, whichever they are; a crossing for all pointers speaks
// for them all.
TEST_F(Entry, OfTwoPointersTheFirstInAndTheLastOutAreReported) {
    expectCalls({
        {ofPointer(true, firstPointer), GLUT_ENTERED, entered},
        {ofPointer(true, secondPointer), GLUT_ENTERED, ""},
        {ofPointer(false, firstPointer), GLUT_LEFT, ""},
        {ofPointer(true, firstPointer), GLUT_ENTERED, ""},
        {ofPointer(false, secondPointer), GLUT_LEFT, ""},
        {ofPointer(false, firstPointer), GLUT_LEFT, left},
        {ofPointer(true, secondPointer), GLUT_ENTERED, entered},
        {out(), GLUT_LEFT, left},
        {ofPointer(true, firstPointer), GLUT_ENTERED, entered},
        {ofPointer(false, firstPointer), GLUT_LEFT, left},
    });
}
// clang-format on

// A call the window system reports no crossing for, or one of the other
// kind, prints nothing; states the toolkit does not define take none, not
// even a crossing waiting for a call.
TEST_F(Entry, ACallWithNoCrossingOfItsKindPrintsNothing) {
    mainEntry(GLUT_ENTERED);
    EXPECT_EQ(standIn::takeOutput(), "");
    standIn::keepCrossing(in());
    mainEntry(GLUT_LEFT);
    EXPECT_EQ(standIn::takeOutput(), "");
    mainEntry(GLUT_ENTERED);
    EXPECT_EQ(standIn::takeOutput(), entered);
    standIn::keepCrossing(out());
    for (const int state : {2, -1, 7}) {
        mainEntry(state);
    }
    EXPECT_EQ(standIn::takeOutput(), "");
    mainEntry(GLUT_LEFT);
    EXPECT_EQ(standIn::takeOutput(), left);
}

} // namespace
