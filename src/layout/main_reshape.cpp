// The main window's resize policy: the minimum, and the subwindows laid out for
// every size.

#include "layout/main_reshape.h"

#include <GL/freeglut.h>
#include <stdio.h>

#include "layout/window_layout.h"
#include "window_words.h"

namespace {

constexpr int margin = layoutMargin;
// Left and right of the subwindows; above, between and below them.
constexpr int horizontalMargins = 2 * margin;
constexpr int verticalMargins = 3 * margin;

// The layout every size is scaled from.
constexpr WindowLayout startUpLayout{};
constexpr double startUpSpaceWidth = startUpLayout.mainWindowWidth - horizontalMargins;
constexpr double startUpSpaceHeight = startUpLayout.mainWindowHeight - verticalMargins;

// A subwindow's start-up extent scaled to the space the subwindows now share,
// multiplying first and dividing last, in double precision.
float rescale(float startUpExtent, int newSpace, double startUpSpace) {
    return static_cast<float>(startUpExtent * static_cast<double>(newSpace) / startUpSpace);
}

void reportSize(int width, int height) { printf("Width: %d, Height: %d.\n", width, height); }

void placeSubWindow(int window, int x, int y, float width, float height) {
    glutSetWindow(window);
    glutPositionWindow(x, y);
    glutReshapeWindow(toInt(width), toInt(height));
}

// Whether a refused size was asked back and no size accepted since.
//
// Workaround [freeglut 3.2 to 3.8]: the toolkit carries out a resize asked for only
// after the events it has read in one pass, so a valid size read in the same
// pass as a refused one would be undone by the ask-back.
bool askedBack = false;

} // namespace

// Keeps the margins fixed and shares the space between them out in the
// start-up layout's proportions. Scaling from that layout rather than from
// the last one makes every size give one layout, whatever came before it, so
// that no sequence of resizes lets rounding drift accumulate.
void mainReshape(int width, int height) {
    printf("%s", mainWindowWords.sizeLabel);
    // No area at all is no size refused: the toolkit reports a window started
    // minimized so, and no resize can make one. There is nothing to lay out,
    // and nothing to ask back: the window keeps its size for when it shows.
    if (width == 0 && height == 0) {
        reportSize(width, height);
        return;
    }
    if (width < minimumMainWindowWidth || height < minimumMainWindowHeight) {
        glutSetWindow(layout.mainWindow);
        glutReshapeWindow(toInt(layout.mainWindowWidth), toInt(layout.mainWindowHeight));
        askedBack = true;
        return;
    }
    // A valid size after an ask-back replaces it with itself: the window
    // stays at the last size asked for, not the one before the refused size.
    if (askedBack) {
        askedBack = false;
        if (width != toInt(layout.mainWindowWidth) || height != toInt(layout.mainWindowHeight)) {
            glutSetWindow(layout.mainWindow);
            glutReshapeWindow(width, height);
        }
    }
    const int spaceWidth = width - horizontalMargins;
    const int spaceHeight = height - verticalMargins;

    layout.subWindow1Width = rescale(startUpLayout.subWindow1Width, spaceWidth, startUpSpaceWidth);
    layout.subWindow1Height =
        rescale(startUpLayout.subWindow1Height, spaceHeight, startUpSpaceHeight);
    placeSubWindow(layout.subWindow1, margin, margin, layout.subWindow1Width,
                   layout.subWindow1Height);

    layout.subWindow2Width = rescale(startUpLayout.subWindow2Width, spaceWidth, startUpSpaceWidth);
    layout.subWindow2Height =
        rescale(startUpLayout.subWindow2Height, spaceHeight, startUpSpaceHeight);
    placeSubWindow(layout.subWindow2, margin, toInt(margin + layout.subWindow1Height + margin),
                   layout.subWindow2Width, layout.subWindow2Height);

    layout.mainWindowWidth = static_cast<float>(width);
    layout.mainWindowHeight = static_cast<float>(height);
    reportSize(width, height);
}
