// The three windows' display handlers: each clears, draws and shows its frame.

#include "contents/painting.h"

#include "window_words.h"

#include <GL/freeglut.h>
#include <stdio.h>

namespace {

struct Rgb {
    float red;
    float green;
    float blue;
};

constexpr Rgb black = {0, 0, 0};
constexpr Rgb blue = {0, 0, 1};
constexpr Rgb yellow = {1, 1, 0};

// Clearing ignores the viewport, so the background fills the whole window.
void clearWindow(const char *line, Rgb background) {
    printf("%s", line);
    glClearColor(background.red, background.green, background.blue, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void paintTeapot(const char *line, Rgb background, Rgb ink) {
    clearWindow(line, background);
    glColor3f(ink.red, ink.green, ink.blue);
    glutWireTeapot(0.5);
    glutSwapBuffers();
}

} // namespace

void mainDisplay() {
    clearWindow(mainWindowWords.repaintLine, black);
    glutSwapBuffers();
}

void subWindow1Display() { paintTeapot(subWindow1Words.repaintLine, blue, yellow); }

void subWindow2Display() { paintTeapot(subWindow2Words.repaintLine, yellow, blue); }
