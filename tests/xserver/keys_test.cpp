// Keys and special keys typed in each window of the real program.

#include "harness/on_screen.h"
#include "toolkit_release.h"

#include <X11/keysym.h>

#include <ostream>

namespace {

struct KeyCase {
    KeySym key;
    std::string lines;
};

void PrintTo(const KeyCase &keyCase, std::ostream *out) { *out << XKeysymToString(keyCase.key); }

class Keys : public InEachWindow {
  protected:
    // What freeglut 3.4 on takes for the Super key calls the special-key
    // handler with no message, so the label is left open for the repaint;
    // freeglut 3.2 makes no call for it at all.
    void expectTheSuperKeysLabelFromFreeglut34On() {
        if (toolkitOlderThan(3, 4)) {
            EXPECT_EQ(readUpToMarker(), "");
            return;
        }
        EXPECT_EQ(readThrough(drawnLine(window())), label() + drawnLine(window()));
        EXPECT_EQ(readUpToMarker(), "");
    }
};

TEST_P(Keys, EachKeyIsReportedAndRepaintsItsWindowAlone) {
    start();
    pointInto();
    const KeyCase cases[] = {
        {XK_a, "User is hitting the 'a' key.\nASCII code is 97.\n"},
        {XK_space,
         "User is hitting the ' ' key.\nASCII code is 32.\nUser is hitting the Space key.\n"},
        {XK_BackSpace,
         "User is hitting the '\b' key.\nASCII code is 8.\nUser is hitting the Back Space key.\n"},
        {XK_Return,
         "User is hitting the '\r' key.\nASCII code is 13.\nUser is hitting the Return key.\n"},
        {XK_F1, "F1 function key.\n"},
        {XK_F7, "F7 function key. \n"},
        {XK_Left, "Left directional key. \n"},
        // A special key with no message: the repaint line continues the label.
        {XK_Shift_L, ""},
    };
    for (const KeyCase &key : cases) {
        SCOPED_TRACE(XKeysymToString(key.key));
        screenUser::typeKey(key.key);
        EXPECT_EQ(readThrough(drawnLine(window())), label() + key.lines + drawnLine(window()));
        EXPECT_EQ(readUpToMarker(), "");
    }
}

// The Super (Windows) key itself.
TEST_P(Keys, TheSuperKeyLeavesTheLabelOpenFromFreeglut34On) {
    start();
    pointInto();
    screenUser::typeKey(XK_Super_L);
    expectTheSuperKeysLabelFromFreeglut34On();
}

// Alt pressed with Shift held is Meta on X's default keymap, which the
// toolkit takes for the Super key; Shift brings its own label first.
TEST_P(Keys, MetaLeavesTheLabelOpenFromFreeglut34On) {
    start();
    pointInto();
    screenUser::pressKey(XK_Shift_L);
    EXPECT_EQ(readThrough(drawnLine(window())), label() + drawnLine(window()));
    screenUser::typeKey(XK_Alt_L);
    screenUser::releaseKey(XK_Shift_L);
    expectTheSuperKeysLabelFromFreeglut34On();
}

INSTANTIATE_TEST_SUITE_P(EachWindow, Keys, testing::Values(0, 1, 2), windowName);

// A key held down in subwindow 1, which the X server repeats as it is set
// here, after 150 ms and then every 150 ms, where Xvfb's own is 660 ms and
// then 25 a second; the toolkit's default takes every repeat.
class HeldKey : public OnScreen, public testing::WithParamInterface<KeyCase> {
  protected:
    void SetUp() override {
        OnScreen::SetUp();
        screenUser::setKeyRepeat(150, 150);
    }

    void pointIntoSubwindow1() {
        start();
        screenUser::movePointerInto(windows.subWindow1, 10, 10);
        readUpToMarker();
    }

    // Reads through `count` more of the key's lines, as the repeats come.
    std::string readRepeats(const std::string &typed, int count) {
        std::string report;
        for (int read = 0; read < count; ++read) {
            report += readThrough(typed);
        }
        return report;
    }
};

TEST_P(HeldKey, IsReportedAtEveryRepeatAndTheReleaseBringsNothing) {
    pointIntoSubwindow1();
    const std::string typed = expectedWindows[1].label + GetParam().lines;
    screenUser::pressKey(GetParam().key);
    // The press and three repeats.
    std::string report = readRepeats(typed, 4);
    screenUser::releaseKey(GetParam().key);
    report += withoutMarkers(readPastBarrier());
    EXPECT_EQ(heldKeysProblem(without(report, mainDrawn), {typed}, 4, subWindow1Drawn), "")
        << report;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKey,
    testing::Values(KeyCase{XK_a, "User is hitting the 'a' key.\nASCII code is 97.\n"},
                    KeyCase{XK_Left, "Left directional key. \n"}),
    [](const testing::TestParamInfo<KeyCase> &info) {
        return std::string(XKeysymToString(info.param.key));
    });

// Shift, which the X server does not repeat, brings its label once; a
// letter held with it repeats as the capital; a second letter pressed while
// the first is held takes the repeats over.
TEST_F(HeldKey, ShiftOnceThenEachLetterHeldInTurnRepeats) {
    pointIntoSubwindow1();
    const std::string &label = expectedWindows[1].label;
    const std::string capitalA = label + "User is hitting the 'A' key.\nASCII code is 65.\n";
    const std::string capitalB = label + "User is hitting the 'B' key.\nASCII code is 66.\n";
    screenUser::pressKey(XK_Shift_L);
    EXPECT_EQ(readThrough(subWindow1Drawn), label + subWindow1Drawn);
    screenUser::pressKey(XK_a);
    std::string report = readRepeats(capitalA, 3);
    screenUser::pressKey(XK_b);
    report += readRepeats(capitalB, 3);
    screenUser::releaseKey(XK_b);
    screenUser::releaseKey(XK_a);
    screenUser::releaseKey(XK_Shift_L);
    report += withoutMarkers(readPastBarrier());
    EXPECT_EQ(heldKeysProblem(without(report, mainDrawn), {capitalA, capitalB}, 3, subWindow1Drawn),
              "")
        << report;
}

} // namespace
