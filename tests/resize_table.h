#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "expected_layout.h"
#include "expected_report.h"
#include "expected_windows.h"

// The main window resized to one size after another, from start-up, and
// where the subwindows then belong. A refused size leaves everything where
// the last accepted one put it, and that size is asked back.
struct ResizeRow {
    int width;
    int height;
    bool refused;
    Rect subWindow1;
    Rect subWindow2;
};

// The subwindows' places are written out where the figures are the point,
// and named where they are the start-up layout; the main window's sizes are
// the minimum and the start-up size, or neighbours of them.
constexpr int homeWidth = startUpMainWindow.width;
constexpr int homeHeight = startUpMainWindow.height;
constexpr int leastWidth = minimumMainWindow.width;
constexpr int leastHeight = minimumMainWindow.height;

// clang-format off
inline const std::vector<ResizeRow> resizeTable = {
    {homeWidth + 100, homeHeight + 100, false, {25, 25, 356, 336}, {25, 386, 356, 84}},
    {homeWidth - 100, homeHeight - 150, false, {25, 25, 156, 136}, {25, 186, 156, 34}},
    {leastWidth - 1, 400, true, {25, 25, 156, 136}, {25, 186, 156, 34}},
    {400, leastHeight - 1, true, {25, 25, 156, 136}, {25, 186, 156, 34}},
    {homeWidth, homeHeight, false, startUpSubWindow1, startUpSubWindow2},
    {leastWidth, leastHeight, false, {25, 25, 50, 60}, {25, 110, 50, 15}},
    {homeWidth, homeHeight, false, startUpSubWindow1, startUpSubWindow2},
    // One pixel off and back comes home exactly.
    {homeWidth + 1, homeHeight + 2, false, {25, 25, 257, 257}, {25, 307, 257, 64}},
    {homeWidth, homeHeight, false, startUpSubWindow1, startUpSubWindow2},
};
// clang-format on

// The three size lines of a main window resized to an accepted size.
inline std::vector<std::string> sizeLines(int width, int height) {
    return {mainSizeLine(width, height),
            subWindowSizeLine(expectedWindows[1], expectedSubWindow1(width, height)),
            subWindowSizeLine(expectedWindows[2], expectedSubWindow2(width, height))};
}

// Those, and every window's repaint.
inline std::vector<std::string> resizedLines(int width, int height) {
    std::vector<std::string> lines = sizeLines(width, height);
    for (const ExpectedWindow &window : expectedWindows) {
        lines.push_back(window.repaintLine);
    }
    return lines;
}
