// Buttons and drags in each window of the real program.

#include "harness/on_screen.h"

namespace {

using Pointer = InEachWindow;

TEST_P(Pointer, ClicksAreReportedPressedThenReleased) {
    start();
    pointInto();
    for (const unsigned int button : {Button1, Button2, Button3}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        screenUser::click(button);
        EXPECT_EQ(readThrough(buttonLine(label(), button, false)), clickLines(label(), button));
    }
    EXPECT_EQ(readUpToMarker(), "");
}

TEST_P(Pointer, AWheelClickLeavesTheLabelAloneForEachOfItsEvents) {
    start();
    pointInto();
    screenUser::click(Button4);
    // On a terminal each print shows at once, an unfinished line too.
    EXPECT_EQ(readThrough(label() + label()), label() + label());
    EXPECT_EQ(readUpToMarker(), "");
}

TEST_P(Pointer, DragsReportTheirOwnWindowCoordinatesAndPlainMovesNothing) {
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
              buttonLine(label(), Button1, true) + dragLine(label(), 30, 20) +
                  dragLine(label(), 31, 22) + dragLine(label(), beyondX, beyondY) +
                  buttonLine(label(), Button1, false));
}

INSTANTIATE_TEST_SUITE_P(EachWindow, Pointer, testing::Values(0, 1, 2), windowName);

} // namespace
