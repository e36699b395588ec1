// Start-up: the toolkit initialised, the three windows created with their
// handlers, the endings set up, and the event loop entered.

#include "startup/startup.h"

#include <GL/freeglut.h>

#include "contents/painting.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "layout/main_reshape.h"
#include "layout/subwindow_reshape.h"
#include "layout/window_layout.h"
#include "platform/connection.h"
#include "platform/console.h"
#include "platform/crossings.h"
#include "platform/main_window.h"
#include "platform/minimum_size.h"
#include "startup/centring.h"
#include "startup/endings.h"

// The handlers every window has, registered in the same order for each; the
// window being registered is the toolkit's current one.
static void registerHandlers(void (*display)(), void (*reshape)(int, int),
                             void (*mouse)(int, int, int, int), void (*motion)(int, int),
                             void (*passiveMotion)(int, int),
                             void (*keyboard)(unsigned char, int, int),
                             void (*special)(int, int, int)) {
    // GLUT keeps these handlers per window, so they must be set before another window is created
    // and becomes current.
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(passiveMotion);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
}

void startUp(int *argc, char **argv) {
    // Goes before anything is opened: on X a new connection takes the lowest free descriptor, so
    // with standard output closed it could land on 1 and be sent the report.
    openClosedStandardDescriptors();
    reportAsEventsHappen();
    holdWindowSystem(*argc, argv);
    // Set ahead of glutInit, which already fails fatally where the display cannot be opened.
    endOnFailures(argv[0]);
    glutInit(argc, argv);
    centerMainWindow();
    // Not before centring, which looks the monitors up through the hold.
    releaseWindowSystem();
    glutInitWindowSize(toInt(layout.mainWindowWidth), toInt(layout.mainWindowHeight));
    // For example, a 500-pixel-wide window on a monitor 1920 wide starting at x 1920, with a frame
    // 8 wide at its left, asks for 1920 + 710 - 8 = 2622.
    glutInitWindowPosition(toInt(layout.mainWindowX), toInt(layout.mainWindowY));
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);

    layout.mainWindow = glutCreateWindow(layout.windowTitle);
    // Must precede the calls below and the subwindows: on Windows it clears the message parts
    // given so far, and the subwindows are heard of through the main window's messages.
    keepMainWindow();
    announceMinimumSize(minimumMainWindowWidth, minimumMainWindowHeight);
    watchCrossings(mainEntry);
    endWhenMainWindowIsDestroyed();
    registerHandlers(mainDisplay, mainReshape, mainMouse, mainMotion, mainPassiveMotion,
                     mainKeyboard, mainSpecial);
    // Set while the main window is still current; the subwindows get no entry handler.
    glutEntryFunc(mainEntry);

    layout.subWindow1 =
        glutCreateSubWindow(layout.mainWindow, toInt(layout.subWindow1X), toInt(layout.subWindow1Y),
                            toInt(layout.subWindow1Width), toInt(layout.subWindow1Height));
    registerHandlers(subWindow1Display, subWindow1Reshape, subWindow1Mouse, subWindow1Motion,
                     subWindow1PassiveMotion, subWindow1Keyboard, subWindow1Special);

    layout.subWindow2 =
        glutCreateSubWindow(layout.mainWindow, toInt(layout.subWindow2X), toInt(layout.subWindow2Y),
                            toInt(layout.subWindow2Width), toInt(layout.subWindow2Height));
    registerHandlers(subWindow2Display, subWindow2Reshape, subWindow2Mouse, subWindow2Motion,
                     subWindow2PassiveMotion, subWindow2Keyboard, subWindow2Special);

    if (layout.fullScreen) {
        // Creating the second subwindow left that one current, and glutFullScreen acts on the
        // current window.
        glutSetWindow(layout.mainWindow);
        glutFullScreen();
    }
    glutMainLoop();
}
