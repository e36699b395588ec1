// The least that a program drawing what quillmere draws can cost on this
// toolkit: the same three windows with the same geometry and display mode,
// the same painting and square viewports, a repaint after every key, and
// nothing more: no report, no resize policy. The main window has an entry
// handler that does nothing, the least a program told of crossings has: with
// one the toolkit on Windows asks to be told of the pointer leaving. Started
// with --crossings, that handler prints "entered" or "left" at each call and
// flushes, so that the toolkit's own crossings can be timed.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct Look {
    float background[3];
    float ink[3];
    bool teapot;
};

// By window identifier less one: the toolkit numbers windows 1, 2, 3 as they
// are created.
constexpr Look looks[] = {
    {{0, 0, 0}, {0, 0, 0}, false},
    {{0, 0, 1}, {1, 1, 0}, true},
    {{1, 1, 0}, {0, 0, 1}, true},
};

void paint() {
    const Look &look = looks[glutGetWindow() - 1];
    glClearColor(look.background[0], look.background[1], look.background[2], 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (look.teapot) {
        glColor3f(look.ink[0], look.ink[1], look.ink[2]);
        glutWireTeapot(0.5);
    }
    glutSwapBuffers();
}

void fitSquare(int width, int height) {
    const int side = std::min(width, height);
    glViewport((width - side) / 2, (height - side) / 2, side, side);
}

void repaint(unsigned char, int, int) { glutPostRedisplay(); }
void repaintSpecial(int, int, int) { glutPostRedisplay(); }
void ignoreEntry(int) {}
void printEntry(int state) {
    std::fputs(state == GLUT_ENTERED ? "entered\n" : "left\n", stdout);
    std::fflush(stdout);
}

void wire(void (*reshape)(int, int)) {
    glutDisplayFunc(paint);
    if (reshape != nullptr) {
        glutReshapeFunc(reshape);
    }
    glutKeyboardFunc(repaint);
    glutSpecialFunc(repaintSpecial);
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitWindowSize(306, 395);
    glutInitWindowPosition((glutGet(GLUT_SCREEN_WIDTH) - 306) / 2,
                           (glutGet(GLUT_SCREEN_HEIGHT) - 395) / 2);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    const int mainWindow = glutCreateWindow("Quillmere");
    wire(nullptr);
    const bool printsCrossings = argc > 1 && std::strcmp(argv[1], "--crossings") == 0;
    glutEntryFunc(printsCrossings ? printEntry : ignoreEntry);
    glutCreateSubWindow(mainWindow, 25, 25, 256, 256);
    wire(fitSquare);
    glutCreateSubWindow(mainWindow, 25, 306, 256, 64);
    wire(fitSquare);
    glutMainLoop();
}
