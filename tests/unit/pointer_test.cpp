#include <GL/glut.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "expected_windows.h"
#include "input/pointer.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

struct PointerWindow {
    const ExpectedWindow *window;
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
    void (*passiveMotion)(int, int);
    std::string label() const { return window->label; }
};

void PrintTo(const PointerWindow &param, std::ostream *out) { *out << param.window->name; }

class Pointer : public standIn::Recording, public testing::WithParamInterface<PointerWindow> {};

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
        PointerWindow{&expectedWindows[0], mainMouse, mainMotion, mainPassiveMotion},
        PointerWindow{&expectedWindows[1], subWindow1Mouse, subWindow1Motion, subWindow1PassiveMotion},
        PointerWindow{&expectedWindows[2], subWindow2Mouse, subWindow2Motion, subWindow2PassiveMotion}),
    [](const testing::TestParamInfo<PointerWindow> &info) { return info.param.window->name; });
// clang-format on

// The main window is current, as the toolkit makes it for its entry handler.
class Entry : public standIn::Recording {
  protected:
    void SetUp() override {
        Recording::SetUp();
        glutSetWindow(standIn::mainWindowId);
    }
};

struct Crossing {
    int state;
    bool pointerInside;
    const char *printed;
};

TEST_F(Entry, OnlyCrossingTheMainWindowsOuterBorderIsReportedOnce) {
    const Crossing crossings[] = {
        // Into the frame, reported twice by the toolkit.
        {GLUT_ENTERED, true, "Mouse entered main window...\n"},
        {GLUT_ENTERED, true, ""},
        // Onto a subwindow and back to the frame.
        {GLUT_LEFT, true, ""},
        {GLUT_ENTERED, true, ""},
        // Out across the border.
        {GLUT_LEFT, false, "Mouse left main window...\n"},
        {GLUT_LEFT, false, ""},
        // States the toolkit does not define print nothing.
        {2, true, ""},
        {-1, true, ""},
        {GLUT_ENTERED, true, "Mouse entered main window...\n"},
        {7, false, ""},
        {GLUT_LEFT, false, "Mouse left main window...\n"},
    };
    for (const Crossing &crossing : crossings) {
        SCOPED_TRACE(testing::Message()
                     << "state " << crossing.state << ", inside " << crossing.pointerInside);
        standIn::setPointerInside(crossing.pointerInside);
        mainEntry(crossing.state);
        EXPECT_EQ(standIn::takeOutput(), crossing.printed);
    }
}

} // namespace
