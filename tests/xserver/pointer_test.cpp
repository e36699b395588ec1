#include "harness/on_screen.h"

namespace {

using Pointer = InEachWindow;

struct Click {
    unsigned int button;
    const char *pressed;
    const char *released;
};

TEST_P(Pointer, ClicksAreReportedPressedThenReleased) {
    start();
    pointInto();
    const Click clicks[] = {
        {Button1, "Mouse Left Button Pressed (Down)...\n", "Mouse Left Button Released (Up)...\n"},
        {Button2, "Mouse Middle Button Pressed (Down)...\n",
         "Mouse Middle Button Released (Up)...\n"},
        {Button3, "Mouse Right Button Pressed (Down)...\n",
         "Mouse Right Button Released (Up)...\n"},
    };
    for (const Click &click : clicks) {
        SCOPED_TRACE(testing::Message() << "button " << click.button);
        screenUser::pressButton(click.button);
        screenUser::releaseButton(click.button);
        EXPECT_EQ(readThrough(click.released), label() + click.pressed + label() + click.released);
    }
    EXPECT_EQ(readUpToMarker(), "");
}

TEST_P(Pointer, AWheelClickLeavesTheLabelAloneForEachOfItsEvents) {
    start();
    pointInto();
    screenUser::pressButton(Button4);
    screenUser::releaseButton(Button4);
    EXPECT_EQ(readUpToMarker(), label() + label());
}

TEST_P(Pointer, DragsReportTheWindowsOwnCoordinatesAndPlainMovesNothing) {
    start();
    pointInto();
    screenUser::movePointerInto(window(), 20, 12);
    screenUser::movePointerInto(window(), 5, 40);
    EXPECT_EQ(readUpToMarker(), "");

    screenUser::pressButton(Button1);
    screenUser::movePointerInto(window(), 30, 20);
    screenUser::movePointerInto(window(), 31, 22);
    // Held down, the pointer stays with the window it was pressed in, even
    // past its edge: onto the frame from a subwindow, onto subwindow 1 from
    // the frame.
    const int beyondX = GetParam() == 0 ? 40 : 3;
    const int beyondY = GetParam() == 0 ? 40 : -9;
    screenUser::movePointerInto(window(), beyondX, beyondY);
    screenUser::releaseButton(Button1);
    EXPECT_EQ(readThrough("Released (Up)...\n"),
              label() + "Mouse Left Button Pressed (Down)...\n" + label() +
                  "Mouse Drag Position: 30, 20.\n" + label() + "Mouse Drag Position: 31, 22.\n" +
                  label() + "Mouse Drag Position: " + std::to_string(beyondX) + ", " +
                  std::to_string(beyondY) + ".\n" + label() +
                  "Mouse Left Button Released (Up)...\n");
}

INSTANTIATE_TEST_SUITE_P(Windows, Pointer, testing::Values(0, 1, 2), windowName);

} // namespace
