#include <X11/keysym.h>

#include <sstream>

#include "xserver/on_screen.h"

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t yellow = 0xFFFF00;

using StartUp = OnScreen;

TEST_F(StartUp, CentresTheWindowsAndReportsTheirFirstSizesAndRepaints) {
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    const std::string sizesAndRepaints =
        "Subwindow 2: Width: 256, Height: 64, Viewport Side: 64.\n"
        "Subwindow 1: Width: 256, Height: 256, Viewport Side: 256.\n"
        "Main Window: Width: 306, Height: 395.\n" +
        mainDrawn + subWindow1Drawn + subWindow2Drawn;
    EXPECT_EQ(startUpReport + readAll(), sizesAndRepaints);
    EXPECT_EQ(readAll(), "");
}

// Complains unless every pixel is the background or, inside `inkArea` only,
// the ink; and some ink is there.
std::string checkPainting(Window window, std::uint32_t background, std::uint32_t ink,
                          const Rect &inkArea) {
    const Rect area = screenUser::geometry(window);
    const std::vector<std::uint32_t> colours = screenUser::pixels(window);
    int inked = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const std::uint32_t colour = colours[static_cast<size_t>(y * area.width + x)];
            const bool inArea = x >= inkArea.x && x < inkArea.x + inkArea.width && y >= inkArea.y &&
                                y < inkArea.y + inkArea.height;
            if (colour == ink && inArea) {
                ++inked;
            } else if (colour != background) {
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
                colours[static_cast<size_t>(y * main.width + x)] != black) {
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
                  return checkPainting(windows.subWindow1, blue, yellow, {0, 0, 256, 256});
              }),
              "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow2, yellow, blue, {96, 0, 64, 64});
              }),
              "");
}

TEST_F(StartUp, KeepsTheTeapotInTheCentredSquareAfterAResize) {
    start();
    screenUser::resize(windows.main, 406, 495);
    readThrough("Subwindow 2: Width: 356, Height: 84, Viewport Side: 84.\n");
    readUntilShown({subWindow2Drawn});
    // The software renderer draws the first frame after a resize at the old
    // size; the next repaint, brought here by a key, is the one to look at.
    screenUser::movePointerInto(windows.subWindow2, 5, 5);
    readAll();
    screenUser::typeKey(XK_a);
    readThrough("ASCII code is 97.\n" + subWindow2Drawn);
    EXPECT_EQ(eventually([&] { return checkFrame(windows); }), "");
    EXPECT_EQ(eventually([&] {
                  return checkPainting(windows.subWindow2, yellow, blue, {136, 0, 84, 84});
              }),
              "");
}

} // namespace
