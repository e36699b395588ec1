// The pointer reports of the three windows: buttons, drags and the main
// window's crossings.

#include "input/pointer.h"

#include <GL/freeglut.h>
#include <stdio.h>

#include <array>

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

// Whether the last line printed said the pointer was inside the main window.
bool reportedInside = false;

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

// Workaround [freeglut 3.2 to 3.8]: the toolkit may call this more than once for one
// crossing, or for a move between the frame and a subwindow, or not at all
// (each platform's crossings.cpp says when), and by the time it does the
// pointer may have moved on. So each call takes the crossing the window
// system reported for it, and a line is printed only where that changes
// whether the pointer is inside.
void mainEntry(int state) {
    if (state != GLUT_LEFT && state != GLUT_ENTERED) {
        return;
    }
    const std::optional<Crossing> crossing = takeCrossing(state == GLUT_ENTERED);
    if (crossing && crossing->inside != reportedInside) {
        reportedInside = crossing->inside;
        printf("%s", entryMessages[reportedInside]);
    }
}
