// Keys and special keys typed in each window of the real program.

#include "harness/on_screen.h"
#include "toolkit_release.h"

#include <X11/keysym.h>

namespace {

struct KeyCase {
    KeySym key;
    std::string lines;
};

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

} // namespace
