// The real program's start-up: its report, layout, place and pixels.

#include <X11/keysym.h>

#include "harness/on_screen.h"
#include "harness/painting_check.h"

namespace {

using StartUp = OnScreen;

TEST_F(StartUp, CentresTheMainWindowAndReportsEachFirstSizeAndRepaint) {
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    // start() has already taken its own main window repaint, and a second paint of subwindow 2 if
    // there was one, out of startUpReport, so the lines can be compared exactly.
    EXPECT_EQ(startUpReport + readUpToMarker(), startUpLines());
    // A second empty read shows that the program goes quiet instead of repainting on its own.
    EXPECT_EQ(readUpToMarker(), "");
}

// Fetches pixels and width anew on each call, so that eventually() can repeat the check until the
// complaint is empty or time runs out.
std::string checkPainting(Window window, const ExpectedWindow &expected, const Rect &inkArea) {
    return checkPainting(screenUser::pixels(window), screenUser::geometry(window).width, expected,
                         inkArea);
}

std::string checkFrame(const ProgramWindows &windows) {
    return checkFrame(screenUser::pixels(windows.main), screenUser::geometry(windows.main).width,
                      screenUser::geometry(windows.subWindow1),
                      screenUser::geometry(windows.subWindow2));
}

TEST_F(StartUp, PaintsAYellowTeapotOnBlueAboveABlueOneOnYellowInABlackFrame) {
    start();
    EXPECT_EQ(eventually([&] { return checkFrame(windows); }), "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow1, expectedWindows[1], {0, 0, 256, 256});
              }),
              "");
    EXPECT_EQ(eventually([&] {
                  // The square is centred across: 96 + 64 + 96 = 256 columns.
                  return checkPainting(windows.subWindow2, expectedWindows[2], {96, 0, 64, 64});
              }),
              "");
}

TEST_F(StartUp, KeepsTheTeapotInTheCentredSquareAfterAResize) {
    start();
    screenUser::resize(windows.main, 406, 495);
    // Reading through the new size first uses up the earlier output, so the paint awaited next is
    // one reported after the resize.
    readThrough(subWindowSizeLine(expectedWindows[2], expectedSubWindow2(406, 495)));
    readUntilShown({subWindow2Drawn});
    // The software renderer draws the first frame after a resize at the old
    // size; the next repaint, brought here by a key, is the one to look at.
    screenUser::movePointerInto(windows.subWindow2, 5, 5);
    // Reads away whatever the pointer's move reported before the key is typed.
    readUpToMarker();
    screenUser::typeKey(XK_a);
    // One joined text: the repaint has to follow the key's line directly, with nothing between.
    readThrough("ASCII code is 97.\n" + subWindow2Drawn);
    EXPECT_EQ(eventually([&] { return checkFrame(windows); }), "");
    EXPECT_EQ(eventually([&] {
                  // Again centred, now in the wider window: 136 + 84 + 136 = 356 columns.
                  return checkPainting(windows.subWindow2, expectedWindows[2], {136, 0, 84, 84});
              }),
              "");
}

} // namespace
