#include "setup/main_reshape.h"

#include <GL/glut.h>
#include <stdio.h>

#include "setup/window_labels.h"
#include "setup/window_layout.h"

namespace {

constexpr int minimumWidth = 100;
constexpr int minimumHeight = 150;
constexpr int margin = 25;
// Left and right of the subwindows; above, between and below them.
constexpr int horizontalMargins = 2 * margin;
constexpr int verticalMargins = 3 * margin;

// Scales a subwindow's extent by the change of the space the subwindows share,
// multiplying first and dividing last, in double precision.
float rescale(float extent, int newSpace, double oldSpace) {
    return static_cast<float>(extent * static_cast<double>(newSpace) / oldSpace);
}

void placeSubWindow(int window, int x, int y, float width, float height) {
    glutSetWindow(window);
    glutPositionWindow(x, y);
    glutReshapeWindow(toInt(width), toInt(height));
}

} // namespace

// Keeps the margins fixed and shares the space between them out in the
// subwindows' proportions. The subwindow sizes are kept as computed, fractions
// included, so that repeated resizes neither drift nor shrink a subwindow away.
void mainReshape(int width, int height) {
    printf("%s", mainWindowLabel);
    if (width < minimumWidth || height < minimumHeight) {
        glutSetWindow(layout.mainWindow);
        glutReshapeWindow(toInt(layout.mainWindowWidth), toInt(layout.mainWindowHeight));
        return;
    }
    const double oldSpaceWidth = layout.mainWindowWidth - horizontalMargins;
    const double oldSpaceHeight = layout.mainWindowHeight - verticalMargins;
    const int spaceWidth = width - horizontalMargins;
    const int spaceHeight = height - verticalMargins;

    layout.subWindow1Width = rescale(layout.subWindow1Width, spaceWidth, oldSpaceWidth);
    layout.subWindow1Height = rescale(layout.subWindow1Height, spaceHeight, oldSpaceHeight);
    placeSubWindow(layout.subWindow1, margin, margin, layout.subWindow1Width,
                   layout.subWindow1Height);

    layout.subWindow2Width = rescale(layout.subWindow2Width, spaceWidth, oldSpaceWidth);
    layout.subWindow2Height = rescale(layout.subWindow2Height, spaceHeight, oldSpaceHeight);
    placeSubWindow(layout.subWindow2, margin, toInt(margin + layout.subWindow1Height + margin),
                   layout.subWindow2Width, layout.subWindow2Height);

    layout.mainWindowWidth = static_cast<float>(width);
    layout.mainWindowHeight = static_cast<float>(height);
    printf("Width: %d, Height: %d.\n", width, height);
}
