// The keyboard reports of the three windows, and Escape's ending.

#include "input/keyboard.h"

#include <GL/freeglut.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <array>

#include "window_words.h"

namespace {

constexpr unsigned char escapeKey = 27;

struct NamedKey {
    unsigned char key;
    const char *message;
};

// A key missing here gets just the character and code lines, with no message after them.
constexpr std::array namedKeys = {
    NamedKey{8, "User is hitting the Back Space key.\n"},
    NamedKey{13, "User is hitting the Return key.\n"},
    NamedKey{32, "User is hitting the Space key.\n"},
};

// All but F1's end in a space before the line end.
constexpr std::array functionKeyMessages = {
    "F1 function key.\n",  "F2 function key. \n",  "F3 function key. \n",  "F4 function key. \n",
    "F5 function key. \n", "F6 function key. \n",  "F7 function key. \n",  "F8 function key. \n",
    "F9 function key. \n", "F10 function key. \n", "F11 function key. \n", "F12 function key. \n",
};

// Entries stand in the order of the toolkit's codes from GLUT_KEY_LEFT to GLUT_KEY_INSERT, since
// the lookup indexes by offset; reordering them would name the wrong key.
constexpr std::array directionalKeyMessages = {
    "Left directional key. \n", "Up directional key. \n",      "Right directional key. \n",
    "Down directional key. \n", "Page up directional key. \n", "Page down directional key. \n",
    "Home directional key. \n", "End directional key. \n",     "Insert directional key. \n",
};

const char *namedKeyMessage(unsigned char key) {
    const auto named =
        std::find_if(namedKeys.begin(), namedKeys.end(),
                     [key](const NamedKey &candidate) { return candidate.key == key; });
    return named == namedKeys.end() ? nullptr : named->message;
}

const char *specialKeyMessage(int key) {
    // The range check keeps the index inside the table: GLUT_KEY_F1 is 1, so F5 arrives as 5 and
    // picks entry 4.
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12) {
        return functionKeyMessages[key - GLUT_KEY_F1];
    }
    if (key >= GLUT_KEY_LEFT && key <= GLUT_KEY_INSERT) {
        return directionalKeyMessages[key - GLUT_KEY_LEFT];
    }
    // Codes beyond Insert also end here, such as those freeglut sends for Shift and Ctrl.
    return nullptr;
}

void reportKey(const WindowWords &words, unsigned char key) {
    printf("%s", words.label);
    // The byte is written raw, so Return puts its control character between the quotes; the
    // decimal code on the next line stays readable.
    printf("User is hitting the '%c' key.\n", key);
    printf("ASCII code is %d.\n", key);
    // Tested after the two prints, so Escape is reported like other keys before the program ends
    // with this window's own status. No repaint is requested, as exit does not return.
    if (key == escapeKey) {
        exit(words.escapeStatus);
    }
    if (const char *message = namedKeyMessage(key)) {
        printf("%s", message);
    }
    // Marks the current window, which the toolkit sets to the one that received the key before
    // calling the handler. The repaint happens later, from the event loop, so its line follows
    // this report.
    glutPostRedisplay();
}

// A key outside the table leaves the label on an open line.
void reportSpecialKey(const char *label, int key) {
    printf("%s", label);
    if (const char *message = specialKeyMessage(key)) {
        printf("%s", message);
    }
    glutPostRedisplay();
}

} // namespace

void mainKeyboard(unsigned char key, int, int) { reportKey(mainWindowWords, key); }
void subWindow1Keyboard(unsigned char key, int, int) { reportKey(subWindow1Words, key); }
void subWindow2Keyboard(unsigned char key, int, int) { reportKey(subWindow2Words, key); }

void mainSpecial(int key, int, int) { reportSpecialKey(mainWindowWords.label, key); }
void subWindow1Special(int key, int, int) { reportSpecialKey(subWindow1Words.label, key); }
void subWindow2Special(int key, int, int) { reportSpecialKey(subWindow2Words.label, key); }
