// Floods of drags, keys and resizes, each reported and in order, memory kept.

#include <X11/keysym.h>

#include <sstream>
#include <thread>

#include "harness/on_screen.h"
#include "seeded_draws.h"

namespace {

// Resident memory may grow this much over a flood, and no more.
constexpr long allowedGrowthKiB = 1024;

using Flood = OnScreen;

TEST_F(Flood, TenThousandDragEventsGiveTenThousandLinesInOrder) {
    start();
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    readUpToMarker();
    const long before = program->residentKiB();

    screenUser::pressButton(Button1);
    std::string report = readThrough("Pressed (Down)...\n");
    std::ostringstream expected;
    const std::string label = expectedWindows[1].label;
    expected << buttonLine(label, Button1, true);
    for (int event = 0; event < 10000; ++event) {
        // Each position differs from the one before, so each is an event.
        const int x = 20 + event % 200;
        const int y = 20 + (event / 200) % 200;
        screenUser::movePointerInto(windows.subWindow1, x, y);
        const std::string line = dragLine(label, x, y);
        expected << line;
        // As fast as a hand, a hundred at a time, not faster than the program reads.
        if (event % 100 == 99) {
            report += readThrough(line);
        }
    }
    screenUser::releaseButton(Button1);
    expected << buttonLine(label, Button1, false);

    EXPECT_EQ(report + readThrough("Released (Up)...\n"), expected.str());
    EXPECT_LE(program->residentKiB(), before + allowedGrowthKiB);
}

TEST_F(Flood, TwoThousandKeysOverTheMainWindowAndSubwindowsAreEachReportedWithTheirRepaint) {
    start();
    const Window targets[] = {windows.main, windows.subWindow1, windows.subWindow2};
    screenUser::movePointerInto(windows.main, 10, 10);
    readUpToMarker();
    const long before = program->residentKiB();

    for (int press = 0; press < 2000; ++press) {
        const int window = press % 3;
        const char letter = static_cast<char>('a' + press % 26);
        screenUser::movePointerInto(targets[window], 10, 10);
        screenUser::typeKey(XK_a + press % 26);
        const std::string expected = std::string(expectedWindows[window].label) +
                                     "User is hitting the '" + letter + "' key.\nASCII code is " +
                                     std::to_string(int{letter}) + ".\n" +
                                     drawnLine(targets[window]);
        ASSERT_EQ(readThrough(drawnLine(targets[window])), expected) << "key " << press;
    }
    EXPECT_EQ(readUpToMarker(), "");
    EXPECT_LE(program->residentKiB(), before + allowedGrowthKiB);
}

TEST_F(Flood, FiveHundredResizesInABurstLeaveTheLayoutRightWhereTheWindowRests) {
    start();
    SeededDraws draw(500);
    const Rect &minimum = minimumMainWindow;
    const auto width = [&] { return draw.between(minimum.width, 1000); };
    const auto height = [&] { return draw.between(minimum.height, 700); };
    const auto tooSmall = [&] { return draw.between(40, minimum.width - 1); };
    for (int request = 1; request <= 500; ++request) {
        // A third of them below the minimum, in one direction or the other,
        // the last among them.
        const bool refused = request % 3 == 2;
        const int w = refused && request % 2 ? tooSmall() : width();
        const int h =
            refused && !(request % 2) ? tooSmall() + minimum.height - minimum.width : height();
        screenUser::resize(windows.main, w, h);
        // Spread over half a second, so that the subwindows' reports of one
        // resize come in among the next ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(awaitRestingLayout(), "");
}

class CornerDrag : public OnScreen {
  protected:
    // Drags the bottom-right corner out by 400 pixels and back, `pixels` a
    // step, each step seen through to the main window's size line.
    void dragThereAndBack(int pixels) {
        for (int distance = pixels; distance <= 800; distance += pixels) {
            const int out = distance <= 400 ? distance : 800 - distance;
            const int width = startUpMainWindow.width + out;
            const int height = startUpMainWindow.height + out;
            screenUser::resize(windows.main, width, height);
            ASSERT_NE(readThrough(mainSizeLine(width, height)), "") << width << " x " << height;
        }
    }
};

TEST_F(CornerDrag, OnePixelAStepThereAndBackComesHomeExactly) {
    start();
    // The toolkit and the GL driver keep the buffers they grew for the largest
    // size; a first, quick drag makes them, so that what follows measures the
    // program.
    dragThereAndBack(20);
    readUpToMarker();
    const long before = program->residentKiB();

    dragThereAndBack(1);
    EXPECT_EQ(screenUser::waitForGeometry(windows.subWindow1, startUpSubWindow1),
              startUpSubWindow1);
    EXPECT_EQ(screenUser::waitForGeometry(windows.subWindow2, startUpSubWindow2),
              startUpSubWindow2);
    readUpToMarker();
    EXPECT_FALSE(program->waitForExit(std::chrono::milliseconds(0)).has_value());
    EXPECT_LE(program->residentKiB(), before + allowedGrowthKiB);
}

} // namespace
