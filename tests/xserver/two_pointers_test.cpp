// The crossings of two master pointers, by the X server's own rule.

#include "harness/on_screen.h"
#include "harness/second_pointer.h"

namespace {

enum class Which { first, second };

struct PointerStep {
    Which pointer;
    // From the main window's top-left corner.
    int x;
    int y;
    // Whether its left button is held during the move.
    bool dragging;
    // The crossing lines the move reports.
    std::string crossings;
};

class TwoPointers : public OnScreen {
  protected:
    void take(const PointerStep &step) {
        const int rootX = startUpMainWindow.x + step.x;
        const int rootY = startUpMainWindow.y + step.y;
        if (step.pointer == Which::first) {
            screenUser::movePointerTo(rootX, rootY);
        } else {
            second.moveTo(rootX, rootY);
        }
    }

    void button(Which pointer, bool down) {
        if (pointer == Which::first) {
            down ? screenUser::pressButton(Button1) : screenUser::releaseButton(Button1);
        } else {
            down ? second.pressButton(Button1) : second.releaseButton(Button1);
        }
    }

    // Takes each step in turn, the left button pressed and let go as the
    // steps say, and checks the crossing lines each reports.
    void takeSteps(const std::vector<PointerStep> &steps) {
        bool held[2] = {false, false};
        for (const PointerStep &step : steps) {
            SCOPED_TRACE(testing::Message() << (step.pointer == Which::first ? "first" : "second")
                                            << " pointer to " << step.x << ", " << step.y);
            bool &down = held[static_cast<int>(step.pointer)];
            if (step.dragging && !down) {
                button(step.pointer, true);
            }
            take(step);
            if (!step.dragging && down) {
                button(step.pointer, false);
            }
            down = step.dragging;
            EXPECT_EQ(crossingLines(readUpToMarker()), step.crossings);
        }
    }

    SecondPointer second;
};

// The X server's own rule for its core crossings: entered as the first
// pointer comes in, left as the last goes out, whichever pointers they are.
TEST_F(TwoPointers, TheFirstInAndTheLastOutAreReportedWhicheverTheyAre) {
    if (!second.available()) {
        GTEST_SKIP() << "the X server has no XInput 2.2";
    }
    // A new master pointer starts in the middle of the screen, in the window.
    second.moveTo(1, 1);
    start();
    const std::vector<PointerStep> steps = {
        {Which::first, 10, 10, false, enteredLine},
        {Which::second, 200, 10, false, ""},
        {Which::first, -10, 10, false, ""},
        {Which::second, 200, -10, false, leftLine},
        {Which::second, 200, 10, false, enteredLine},
        {Which::first, 10, 380, false, ""},
        {Which::second, 200, -10, false, ""},
        {Which::first, -10, 380, false, leftLine},
        // A drag out and back with each, the other outside.
        {Which::first, 10, 10, false, enteredLine},
        {Which::first, -10, 10, true, leftLine},
        {Which::first, 10, 10, true, enteredLine},
        {Which::first, -10, 10, false, leftLine},
        {Which::second, 200, 10, false, enteredLine},
        {Which::second, 200, -10, true, leftLine},
        {Which::second, 200, 10, true, enteredLine},
        {Which::second, 200, -10, false, leftLine},
        // A drag out with one while the other is in says nothing.
        {Which::first, 10, 10, false, enteredLine},
        {Which::second, 200, 10, false, ""},
        {Which::second, 200, -10, true, ""},
        {Which::second, 200, 10, true, ""},
        {Which::first, -10, 10, false, ""},
        {Which::second, 200, -10, false, leftLine},
    };
    takeSteps(steps);
}

// Pointers already inside as the window appears around them: the first, or
// the second alone, each staying in while the other comes and goes.
struct StartUpPlaces {
    const char *name;
    // From the main window's top-left corner, as the program starts.
    int firstX;
    int firstY;
    int secondX;
    int secondY;
    std::vector<PointerStep> steps;
};

void PrintTo(const StartUpPlaces &places, std::ostream *out) { *out << places.name; }

class TwoPointersAtStartUp : public TwoPointers,
                             public testing::WithParamInterface<StartUpPlaces> {};

TEST_P(TwoPointersAtStartUp, AnyInsideAsTheWindowAppearsKeepsItEnteredUntilTheLastGoesOut) {
    if (!second.available()) {
        GTEST_SKIP() << "the X server has no XInput 2.2";
    }
    const StartUpPlaces &places = GetParam();
    take({Which::first, places.firstX, places.firstY, false, ""});
    take({Which::second, places.secondX, places.secondY, false, ""});
    start();
    EXPECT_EQ(crossingLines(startUpReport + readUpToMarker()), enteredLine);
    takeSteps(places.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Places, TwoPointersAtStartUp,
    testing::Values(StartUpPlaces{"TheFirstInside",
                                  10,
                                  10,
                                  200,
                                  -10,
                                  {{Which::second, 200, 10, false, ""},
                                   {Which::second, 200, -10, false, ""},
                                   {Which::first, -10, 10, false, leftLine}}},
                    StartUpPlaces{"TheSecondInside",
                                  -10,
                                  10,
                                  200,
                                  10,
                                  {{Which::first, 10, 10, false, ""},
                                   {Which::first, -10, 10, false, ""},
                                   {Which::first, 10, 10, false, ""},
                                   {Which::first, -10, 10, false, ""},
                                   {Which::first, 10, 10, false, ""},
                                   {Which::first, -10, 10, false, ""},
                                   {Which::second, 200, -10, false, leftLine}}}),
    [](const testing::TestParamInfo<StartUpPlaces> &info) { return info.param.name; });

} // namespace
