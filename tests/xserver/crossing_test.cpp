#include "xserver/on_screen.h"

namespace {

const std::string entered = "Mouse entered main window...\n";
const std::string left = "Mouse left main window...\n";

int occurrences(const std::string &text, const std::string &line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

class Crossing : public OnScreen {
  protected:
    // Moves the pointer to a point of the screen and reads what that brought.
    std::string moveTo(int rootX, int rootY) {
        screenUser::movePointerTo(rootX, rootY);
        return readAll();
    }
};

TEST_F(Crossing, IntoTheFrameOntoASubwindowBackAndOutIsOneLineEachWay) {
    start();
    const int x = startUpMainWindow.x;
    const int y = startUpMainWindow.y;
    EXPECT_EQ(moveTo(x + 10, y + 10), entered);
    EXPECT_EQ(moveTo(x + 100, y + 100), "");
    EXPECT_EQ(moveTo(x + 10, y + 10), "");
    EXPECT_EQ(moveTo(x - 10, y + 10), left);
}

TEST_F(Crossing, StraightIntoSubwindowTwoAndBackOutIsOneLineEachWay) {
    start();
    const int x = startUpMainWindow.x;
    const int y = startUpMainWindow.y;
    EXPECT_EQ(moveTo(x + 100, y + 330), entered);
    EXPECT_EQ(moveTo(x + 100, y + 500), left);
}

TEST_F(Crossing, AWindowAppearingAroundThePointerReportsItEnteredOnce) {
    screenUser::movePointerTo(startUpMainWindow.x + 100, startUpMainWindow.y + 100);
    start();
    const std::string report = startUpReport + readAll();
    EXPECT_EQ(occurrences(report, entered), 1) << report;
    EXPECT_EQ(occurrences(report, left), 0) << report;
}

} // namespace
