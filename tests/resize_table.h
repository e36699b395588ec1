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

// clang-format off
inline const std::vector<ResizeRow> resizeTable = {
    {406, 495, false, {25, 25, 356, 336}, {25, 386, 356, 84}},
    {206, 245, false, {25, 25, 156, 136}, {25, 186, 156, 34}},
    {99, 400, true, {25, 25, 156, 136}, {25, 186, 156, 34}},
    {400, 149, true, {25, 25, 156, 136}, {25, 186, 156, 34}},
    {306, 395, false, startUpSubWindow1, startUpSubWindow2},
    {100, 150, false, {25, 25, 50, 60}, {25, 110, 50, 15}},
    {306, 395, false, startUpSubWindow1, startUpSubWindow2},
    // One pixel off and back comes home exactly.
    {307, 397, false, {25, 25, 257, 257}, {25, 307, 257, 64}},
    {306, 395, false, startUpSubWindow1, startUpSubWindow2},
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
