// The pointer reports of the three windows: buttons, drags and the main
// window's crossings.

#include "input/pointer.h"

#include <GL/freeglut.h>
#include <stdio.h>

#include <array>
#include <bitset>

#include "platform/crossings.h"
#include "window_words.h"

namespace {

// Indexed by button (left, middle, right), then by state (down, up).
constexpr std::array<std::array<const char *, 2>, 3> buttonMessages = {{
    {"Mouse Left Button Pressed (Down)...\n", "Mouse Left Button Released (Up)...\n"},
    {"Mouse Middle Button Pressed (Down)...\n", "Mouse Middle Button Released (Up)...\n"},
    {"Mouse Right Button Pressed (Down)...\n", "Mouse Right Button Released (Up)...\n"},
}};

// Indexed by whether the pointer is now inside.
constexpr std::array entryMessages = {
    "Mouse left main window...\n",
    "Mouse entered main window...\n",
};

const char *buttonMessage(int button, int state) {
    if (button < GLUT_LEFT_BUTTON || button > GLUT_RIGHT_BUTTON || state < GLUT_DOWN ||
        state > GLUT_UP) {
        return nullptr;
    }
    return buttonMessages[button][state];
}

// Whether the last crossing reported left the pointer inside the main window.
bool pointerReportedInside = false;

// The pointers inside the main window by their own crossings, by number.
std::bitset<256> pointersInside;

// Whether any pointer is inside once the one that crossed is where it now
// is: a crossing for all pointers speaks for them all, one of a single
// pointer for that one alone, which is all a second pointer brings while
// another is in.
bool anyPointerInside(const Crossing &crossing, bool here) {
    if (crossing.pointer == allPointers) {
        if (!here) {
            pointersInside.reset();
        }
        return here;
    }
    pointersInside[crossing.pointer] = here;
    return pointersInside.any();
}

// A button or state outside the table leaves the label on an open line.
void reportButton(const char *label, int button, int state) {
    printf("%s", label);
    if (const char *message = buttonMessage(button, state)) {
        printf("%s", message);
    }
}

void reportDrag(const char *label, int x, int y) {
    printf("%s", label);
    printf("Mouse Drag Position: %d, %d.\n", x, y);
}

// Whether a crossing's own position lies inside the window it crossed, the
// current one: a grab's crossings move no pointer, so where it was then
// decides, not where it is by the time the handler runs.
bool liesInside(const Crossing &crossing) {
    return crossing.x >= 0 && crossing.y >= 0 && crossing.x < glutGet(GLUT_WINDOW_WIDTH) &&
           crossing.y < glutGet(GLUT_WINDOW_HEIGHT);
}

} // namespace

void mainMouse(int button, int state, int, int) {
    reportButton(mainWindowWords.label, button, state);
}
void subWindow1Mouse(int button, int state, int, int) {
    reportButton(subWindow1Words.label, button, state);
}
void subWindow2Mouse(int button, int state, int, int) {
    reportButton(subWindow2Words.label, button, state);
}

void mainMotion(int x, int y) { reportDrag(mainWindowWords.label, x, y); }
void subWindow1Motion(int x, int y) { reportDrag(subWindow1Words.label, x, y); }
void subWindow2Motion(int x, int y) { reportDrag(subWindow2Words.label, x, y); }

// Moving with no button held is not reported; the handlers are registered so
// that every window has its full set.
void mainPassiveMotion(int, int) {}
void subWindow1PassiveMotion(int, int) {}
void subWindow2PassiveMotion(int, int) {}

// The toolkit may call this more than once for one crossing (on X for the
// core crossing and again for the XInput2 one), also for moving between the
// frame and a subwindow, and by the time it does the pointer may have moved
// on. So each call takes the crossing the window system reported for it:
// only one of the outer border that changes whether any pointer is inside is
// reported, which makes the calls for one crossing one line, and two
// pointers' crossings one line each way, the first in and the last out.
void mainEntry(int state) {
    if (state != GLUT_LEFT && state != GLUT_ENTERED) {
        return;
    }
    const std::optional<Crossing> crossing = takeCrossing(state == GLUT_ENTERED);
    if (!crossing || crossing->inferior) {
        return;
    }
    const bool inside =
        anyPointerInside(*crossing, crossing->byGrab ? liesInside(*crossing) : crossing->entered);
    if (inside != pointerReportedInside) {
        pointerReportedInside = inside;
        printf("%s", entryMessages[inside]);
    }
}
