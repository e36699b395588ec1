#pragma once

// The window layout record, with its build-time geometry.

// The start-up geometry: the subwindows' sizes and the margin kept around
// and between them, from which the main window's size and the subwindows'
// places follow.
inline constexpr int layoutMargin = 25;
inline constexpr int startUpSubWindowWidth = 256;
inline constexpr int startUpSubWindow1Height = 256;
inline constexpr int startUpSubWindow2Height = 64;

// The geometry, toolkit identifiers and build-time settings of the three
// windows: the one record that the handlers share. Sizes are floats because
// the resize policy keeps its scaled figures with their fractions: they are
// truncated only when handed to the toolkit, and subwindow 2 is placed below
// subwindow 1's unrounded height. The resize policy scales every size from
// the start-up values, never from the last resize's figures.
struct WindowLayout {
    float mainWindowWidth = layoutMargin + startUpSubWindowWidth + layoutMargin;
    float mainWindowHeight = layoutMargin + startUpSubWindow1Height + layoutMargin +
                             startUpSubWindow2Height + layoutMargin;
    const char *windowTitle = "Quillmere";
    float subWindow1X = layoutMargin;
    float subWindow1Y = layoutMargin;
    float subWindow1Width = startUpSubWindowWidth;
    float subWindow1Height = startUpSubWindow1Height;
    float subWindow2X = layoutMargin;
    float subWindow2Y = layoutMargin + startUpSubWindow1Height + layoutMargin;
    float subWindow2Width = startUpSubWindowWidth;
    float subWindow2Height = startUpSubWindow2Height;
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
