// The pointer reports against the stand-ins: buttons and drags in each
// window, and which crossings the main window's entry handler reports.

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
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
// and its crossings are watched, as start-up has them; each case starts with
// the pointer reported outside.
class Entry : public standIn::Recording {
  protected:
    void SetUp() override {
        Recording::SetUp();
        glutSetWindow(standIn::mainWindowId);
        watchCrossings(mainEntry);
        standIn::keepCrossing(false, {false, -1, 10});
        mainEntry(GLUT_LEFT);
        standIn::takeOutput();
        standIn::takeTrace();
    }
};

// A call of the entry handler, the crossing the window system has for it,
// if any, and what it prints.
struct EntryCall {
    int state;
    std::optional<Crossing> crossing;
    std::string printed;
};

constexpr Crossing inside{true, 10, 10};
constexpr Crossing outside{false, -1, 10};

const std::string &entered = enteredLine;
const std::string &left = leftLine;

// A line is printed where a crossing changes whether the pointer is inside,
// whichever call brings it: the toolkit calls for every crossing the window
// system tells of, and more than once for some.
// clang-format off
TEST_F(Entry, ALineIsPrintedWhereACrossingChangesWhetherThePointerIsInside) {
    const std::vector<EntryCall> calls = {
        {GLUT_ENTERED, inside, entered},
        {GLUT_ENTERED, inside, ""},
        {GLUT_LEFT, inside, ""},
        {GLUT_LEFT, std::nullopt, ""},
        {GLUT_LEFT, outside, left},
        {GLUT_LEFT, outside, ""},
        {GLUT_ENTERED, outside, ""},
        {GLUT_ENTERED, std::nullopt, ""},
        {GLUT_LEFT, inside, entered},
        {GLUT_ENTERED, outside, left},
    };
    for (const EntryCall &call : calls) {
        SCOPED_TRACE(testing::Message()
                     << (call.state == GLUT_ENTERED ? "entered" : "left") << " call, "
                     << (!call.crossing ? "no crossing" : call.crossing->inside ? "inside" : "outside"));
        if (call.crossing) {
            standIn::keepCrossing(call.state == GLUT_ENTERED, *call.crossing);
        }
        mainEntry(call.state);
        EXPECT_EQ(standIn::takeOutput(), call.printed);
    }
}
// clang-format on

// States the toolkit does not define take no crossing, not even one waiting
// for a call.
TEST_F(Entry, StatesTheToolkitDoesNotDefineTakeNoCrossing) {
    standIn::keepCrossing(true, inside);
    for (const int state : {2, -1, 7}) {
        mainEntry(state);
    }
    EXPECT_EQ(standIn::takeOutput(), "");
    mainEntry(GLUT_ENTERED);
    EXPECT_EQ(standIn::takeOutput(), entered);
}

} // namespace
