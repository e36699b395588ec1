#pragma once

// The geometry, toolkit identifiers and build-time settings of the three
// windows: the one record that the handlers share. Sizes are floats because
// the resize policy keeps its scaled figures with their fractions: they are
// truncated only when handed to the toolkit, and subwindow 2 is placed below
// subwindow 1's unrounded height. The resize policy scales every size from
// the start-up values, never from the last resize's figures.
struct WindowLayout {
    float mainWindowWidth = 306;
    float mainWindowHeight = 395;
    const char *windowTitle = "Quillmere";
    float subWindow1X = 25;
    float subWindow1Y = 25;
    float subWindow1Width = 256;
    float subWindow1Height = 256;
    float subWindow2X = 25;
    float subWindow2Y = 306;
    float subWindow2Width = 256;
    float subWindow2Height = 64;
    int fullScreen = 0;
    float mainWindowX = 0;
    float mainWindowY = 0;
    int mainWindow = 0;
    int subWindow1 = 0;
    int subWindow2 = 0;
};

extern WindowLayout layout;

// Every float size or position handed to the toolkit is truncated toward
// zero, never rounded.
int toInt(float value);
