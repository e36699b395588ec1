#include "layout/subwindow_reshape.h"

#include <GL/freeglut.h>
#include <stdio.h>

#include <algorithm>

#include "platform/drawing_size.h"
#include "window_words.h"

// A centred square viewport keeps the teapot undistorted whatever the
// subwindow's shape. The size received is only reported: the resize policy
// scales every size from the start-up layout, not from these. The layout made
// the subwindow current to place it, before it took this size.
static void fitSquareViewport(const char *label, int width, int height) {
    refreshDrawingSize();
    const int side = std::min(width, height);
    glViewport((width - side) / 2, (height - side) / 2, side, side);
    printf("%s", label);
    printf("Width: %d, Height: %d, Viewport Side: %d.\n", width, height, side);
}

void subWindow1Reshape(int width, int height) {
    fitSquareViewport(subWindow1Words.sizeLabel, width, height);
}

void subWindow2Reshape(int width, int height) {
    fitSquareViewport(subWindow2Words.sizeLabel, width, height);
}
