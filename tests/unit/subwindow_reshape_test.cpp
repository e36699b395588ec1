// The subwindows' reshape handlers against the stand-in: the square viewport.

#include <gtest/gtest.h>

#include "layout/subwindow_reshape.h"
#include "layout/window_layout.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

// Calls a subwindow's reshape handler directly with a size, compares everything it recorded with
// the case's expected trace, and then checks that the sizes stored in the shared layout are as
// they were before the call. Each case pairs a handler with a size, so both subwindows go through
// the same test body.
struct ViewportCase {
    void (*reshape)(int, int);
    int width;
    int height;
    // Only what differs between cases, in call order: the viewport, then the report line. The test
    // puts the refresh in front.
    std::vector<std::string> trace;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewportCase.
void PrintTo(const ViewportCase &shape, std::ostream *out) {
    *out << shape.width << " x " << shape.height;
}

class Viewport : public standIn::Recording, public testing::WithParamInterface<ViewportCase> {};

TEST_P(Viewport, IsTheCentredSquareAndTheSizeIsReportedNotStored) {
    const ViewportCase &subWindow = GetParam();
    // A copy, not a reference: a reference would follow the handler's changes and the comparisons
    // below could not fail.
    const WindowLayout before = layout;
    subWindow.reshape(subWindow.width, subWindow.height);
    // The GL library takes the new size first, for the repaint that follows.
    std::vector<std::string> expected = {"refreshDrawingSize()"};
    expected.insert(expected.end(), subWindow.trace.begin(), subWindow.trace.end());
    EXPECT_EQ(standIn::takeTrace(), expected);
    // The resize policy's own figures are kept; a report must not overwrite them.
    EXPECT_EQ(layout.subWindow1Width, before.subWindow1Width);
    EXPECT_EQ(layout.subWindow1Height, before.subWindow1Height);
    EXPECT_EQ(layout.subWindow2Width, before.subWindow2Width);
    EXPECT_EQ(layout.subWindow2Height, before.subWindow2Height);
}

// The side is the smaller dimension and the offset half of what is left over, rounded down: 357 x
// 336 gives side 336 and x = 21 / 2 = 10. A height of 0 gives an empty viewport at x = 128.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Viewport,
    testing::Values(ViewportCase{subWindow2Reshape,
                                 256,
                                 64,
                                 {"glViewport(96, 0, 64, 64)",
                                  "Subwindow 2: Width: 256, Height: 64, Viewport Side: 64.\n"}},
                    ViewportCase{subWindow1Reshape,
                                 357,
                                 336,
                                 {"glViewport(10, 0, 336, 336)",
                                  "Subwindow 1: Width: 357, Height: 336, Viewport Side: 336.\n"}},
                    ViewportCase{subWindow1Reshape,
                                 256,
                                 256,
                                 {"glViewport(0, 0, 256, 256)",
                                  "Subwindow 1: Width: 256, Height: 256, Viewport Side: 256.\n"}},
                    ViewportCase{subWindow2Reshape,
                                 256,
                                 0,
                                 {"glViewport(128, 0, 0, 0)",
                                  "Subwindow 2: Width: 256, Height: 0, Viewport Side: 0.\n"}},
                    ViewportCase{subWindow2Reshape,
                                 84,
                                 356,
                                 {"glViewport(0, 136, 84, 84)",
                                  "Subwindow 2: Width: 84, Height: 356, Viewport Side: 84.\n"}}));

} // namespace
