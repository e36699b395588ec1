#include <gtest/gtest.h>

#include "contents/painting.h"
#include "expected_windows.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

struct PaintCase {
    const char *window;
    void (*display)();
    std::vector<std::string> trace;
};

void PrintTo(const PaintCase &param, std::ostream *out) { *out << param.window; }

class Painting : public standIn::Recording, public testing::WithParamInterface<PaintCase> {};

TEST_P(Painting, ReportsThenPaintsOneWholeFrame) {
    GetParam().display();
    EXPECT_EQ(standIn::takeTrace(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Painting,
    testing::Values(
        PaintCase{"Main",
                  mainDisplay,
                  {expectedWindows[0].repaintLine, "glClearColor(0, 0, 0, 0)", "glClear(0x4000)",
                   "glutSwapBuffers()"}},
        PaintCase{"SubWindow1",
                  subWindow1Display,
                  {expectedWindows[1].repaintLine, "glClearColor(0, 0, 1, 0)", "glClear(0x4000)",
                   "glColor3f(1, 1, 0)", "glutWireTeapot(0.5)", "glutSwapBuffers()"}},
        PaintCase{"SubWindow2",
                  subWindow2Display,
                  {expectedWindows[2].repaintLine, "glClearColor(1, 1, 0, 0)", "glClear(0x4000)",
                   "glColor3f(0, 0, 1)", "glutWireTeapot(0.5)", "glutSwapBuffers()"}}),
    [](const testing::TestParamInfo<PaintCase> &info) { return info.param.window; });

} // namespace
