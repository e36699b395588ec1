// Escape in each window of the real program: its status and the whole report.

#include "harness/on_screen.h"
#include "harness/wait_status.h"

#include <X11/keysym.h>

namespace {

using Escape = InEachWindow;

TEST_P(Escape, EndsWithTheStatusOfItsWindowAndTheWholeReportOnAPipe) {
    start(Console::pipe);
    pointInto();
    screenUser::typeKey(XK_a);
    const std::string typed = readThrough(drawnLine(window()));
    screenUser::typeKey(XK_Escape);
    EXPECT_THAT(program->waitForExit(), ExitedWith(expected().escapeStatus));
    EXPECT_EQ(typed + readToEnd(),
              keyLines(label(), 'a') + drawnLine(window()) + keyLines(label(), '\x1b'));
}

INSTANTIATE_TEST_SUITE_P(EachWindow, Escape, testing::Values(0, 1, 2), windowName);

} // namespace
