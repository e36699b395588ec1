// The real program's start-up: its report, layout, place and pixels.

#include <X11/keysym.h>

#include <sstream>

#include "harness/on_screen.h"

namespace {

using StartUp = OnScreen;

TEST_F(StartUp, CentresTheWindowsAndReportsTheirFirstSizesAndRepaints) {
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    EXPECT_EQ(startUpReport + readUpToMarker(), startUpLines());
    EXPECT_EQ(readUpToMarker(), "");
}

// Complains unless every pixel is the background or, inside `inkArea` only,
// the ink; and some ink is there.
std::string checkPainting(Window window, const ExpectedWindow &expected, const Rect &inkArea) {
    const Rect area = screenUser::geometry(window);
    const std::vector<std::uint32_t> colours = screenUser::pixels(window);
    int inked = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const std::uint32_t colour = colours[static_cast<size_t>(y * area.width + x)];
            const bool inArea = x >= inkArea.x && x < inkArea.x + inkArea.width && y >= inkArea.y &&
                                y < inkArea.y + inkArea.height;
            if (colour == expected.ink && inArea) {
                ++inked;
            } else if (colour != expected.background) {
                std::ostringstream complaint;
                complaint << std::hex << "pixel (" << std::dec << x << ", " << y << ") is 0x"
                          << std::hex << colour;
                return complaint.str();
            }
        }
    }
    return inked > 0 ? "" : "no ink at all";
}

// The black frame: the main window's pixels outside both subwindows.
std::string checkFrame(const ProgramWindows &windows) {
    const Rect main = screenUser::geometry(windows.main);
    const Rect top = screenUser::geometry(windows.subWindow1);
    const Rect bottom = screenUser::geometry(windows.subWindow2);
    const std::vector<std::uint32_t> colours = screenUser::pixels(windows.main);
    const auto inside = [](const Rect &rect, int x, int y) {
        return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
    };
    for (int y = 0; y < main.height; ++y) {
        for (int x = 0; x < main.width; ++x) {
            if (!inside(top, x, y) && !inside(bottom, x, y) &&
                colours[static_cast<size_t>(y * main.width + x)] != expectedWindows[0].background) {
                return "frame pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") is not black";
            }
        }
    }
    return "";
}

TEST_F(StartUp, PaintsAYellowTeapotOnBlueAboveABlueOneOnYellowInABlackFrame) {
    start();
    EXPECT_EQ(eventually([&] { return checkFrame(windows); }), "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow1, expectedWindows[1], {0, 0, 256, 256});
              }),
              "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow2, expectedWindows[2], {96, 0, 64, 64});
              }),
              "");
}

TEST_F(StartUp, KeepsTheTeapotInTheCentredSquareAfterAResize) {
    start();
    screenUser::resize(windows.main, 406, 495);
    readThrough(subWindowSizeLine(expectedWindows[2], expectedSubWindow2(406, 495)));
    readUntilShown({subWindow2Drawn});
    // The software renderer draws the first frame after a resize at the old
    // size; the next repaint, brought here by a key, is the one to look at.
    screenUser::movePointerInto(windows.subWindow2, 5, 5);
    readUpToMarker();
    screenUser::typeKey(XK_a);
    readThrough("ASCII code is 97.\n" + subWindow2Drawn);
    EXPECT_EQ(eventually([&] { return checkFrame(windows); }), "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow2, expectedWindows[2], {136, 0, 84, 84});
              }),
              "");
}

} // namespace
