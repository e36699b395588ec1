// The real program's start-up: its report, layout, place and pixels.

#include "harness/on_screen.h"
#include "harness/painting_check.h"
#include "harness/patience.h"
#include "resize_table.h"

namespace {

using StartUp = OnScreen;

TEST_F(StartUp, CentresTheMainWindowAndReportsEachFirstSizeAndRepaint) {
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    // start() has already taken out the main window's repaint it asked for itself, and one further
    // paint of subwindow 2 if that came, so the rest can be compared as a whole: an extra, missing
    // or reordered line fails.
    EXPECT_EQ(startUpReport + readUpToMarker(), startUpLines());
    EXPECT_EQ(readUpToMarker(), "");
}

// Pixels and width are fetched anew on every call, so a retry under eventually() judges the window
// as it is then. The overload called here is found through its argument types, since this one
// hides the name from plain lookup.
std::string checkPainting(Window window, const ExpectedWindow &expected, const Rect &inkArea) {
    return checkPainting(screenUser::pixels(window), screenUser::geometry(window).width, expected,
                         inkArea);
}

// The picture and the three geometries come from separate requests, so a call made while a layout
// is changing can mix old and new; callers repeat it until it has no complaint.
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
    // The 64-pixel square starts at 96 because (256 - 64) / 2 = 96 centres it across a width of
    // 256.
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow2, expectedWindows[2], {96, 0, 64, 64});
              }),
              "");
}

// What the user sees after a resize is the layout the report gives, from the
// resize's own repaints: each teapot in its centred square at the new size,
// and back at the start-up size the start-up picture, pixel for pixel.
TEST_F(StartUp, ShowsTheNewLayoutFromTheResizesOwnRepaintsAndTheStartUpPictureBack) {
    start();
    std::vector<std::vector<std::uint32_t>> startUpPicture;
    // The order matters: the last loop pairs these pictures by index with `shown` and
    // `expectedWindows`.
    for (const Window window : {windows.main, windows.subWindow1, windows.subWindow2}) {
        startUpPicture.push_back(screenUser::pixels(window));
    }
    screenUser::resize(windows.main, 406, 495);
    // This also reads up to a fresh marker, so no line of this resize is left to satisfy the wait
    // after the next one.
    readUntilShown(resizedLines(406, 495));
    EXPECT_EQ(eventually([&] { return checkFrame(windows); }), "");
    EXPECT_EQ(eventually([&] {
                  // The square is worked out from the size asked for, not from the geometry the
                  // server holds, so a misplaced teapot cannot pass by agreeing with a wrong
                  // layout.
                  return checkPainting(windows.subWindow1, expectedWindows[1],
                                       centredSquare(expectedSubWindow1(406, 495)));
              }),
              "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow2, expectedWindows[2],
                                       centredSquare(expectedSubWindow2(406, 495)));
              }),
              "");
    screenUser::resize(windows.main, startUpMainWindow.width, startUpMainWindow.height);
    readUntilShown(resizedLines(startUpMainWindow.width, startUpMainWindow.height));
    const Window shown[] = {windows.main, windows.subWindow1, windows.subWindow2};
    for (size_t window = 0; window < 3; ++window) {
        // Vectors of different lengths are unequal, so a picture with another number of pixels
        // just means another try.
        EXPECT_TRUE(waitUntil([&] {
            return screenUser::pixels(shown[window]) == startUpPicture[window];
        })) << expectedWindows[window].name;
    }
}

} // namespace
