// The display handlers against the stand-in: one line and one swap a repaint.

#include <gtest/gtest.h>

#include <algorithm>

#include "contents/painting.h"
#include "expected_windows.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

struct PaintCase {
    const char *window;
    void (*display)();
    std::string line;
};

void PrintTo(const PaintCase &param, std::ostream *out) { *out << param.window; }

class Painting : public standIn::Recording, public testing::WithParamInterface<PaintCase> {};

// Its line first, then one whole frame, shown by one swap at the end; the
// colours and the teapot are judged by the pixels on a real X server.
TEST_P(Painting, ReportsThenPaintsOneWholeFrame) {
    GetParam().display();
    const std::vector<std::string> trace = standIn::takeTrace();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.front(), GetParam().line);
    EXPECT_EQ(trace.back(), "glutSwapBuffers()");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "glutSwapBuffers()"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), GetParam().line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachWindow, Painting,
    testing::Values(PaintCase{"Main", mainDisplay, expectedWindows[0].repaintLine},
                    PaintCase{"SubWindow1", subWindow1Display, expectedWindows[1].repaintLine},
                    PaintCase{"SubWindow2", subWindow2Display, expectedWindows[2].repaintLine}),
    [](const testing::TestParamInfo<PaintCase> &info) { return info.param.window; });

} // namespace
