#pragma once

// The report's lines as the tests expect them, written out apart from the
// program.

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expected_layout.h"
#include "expected_windows.h"

inline const std::string enteredLine = "Mouse entered main window...\n";
inline const std::string leftLine = "Mouse left main window...\n";

// The text with every `line` in it taken out.
inline std::string without(std::string text, const std::string &line) {
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at)) {
        text.erase(at, line.size());
    }
    return text;
}

// How often `line` is in the text.
inline int occurrences(const std::string &text, const std::string &line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

// The report's crossing lines alone, in order.
inline std::string crossingLines(const std::string &report) {
    std::string kept;
    for (size_t start = 0, end; start < report.size(); start = end + 1) {
        end = report.find('\n', start);
        if (end == std::string::npos) {
            break;
        }
        const std::string line = report.substr(start, end - start + 1);
        if (line == enteredLine || line == leftLine) {
            kept += line;
        }
    }
    return kept;
}

// Whether a report of keys held down holds each key's lines in turn,
// `atLeast` times or more each, once the window's `repaint` lines are taken
// out, and the window repaints once for each key or fewer, where keys were
// read together, the last time after the last key: "" where it does, or what
// is wrong.
inline std::string heldKeysProblem(const std::string &report, const std::vector<std::string> &keys,
                                   int atLeast, const std::string &repaint) {
    std::string typed;
    int repaints = 0;
    for (size_t start = 0; start < report.size();) {
        if (report.compare(start, repaint.size(), repaint) == 0) {
            ++repaints;
            start += repaint.size();
        } else {
            typed += report[start++];
        }
    }
    size_t at = 0;
    int all = 0;
    for (const std::string &key : keys) {
        int times = 0;
        for (; typed.compare(at, key.size(), key) == 0; at += key.size()) {
            ++times;
        }
        if (times < atLeast) {
            return std::to_string(times) + " times " + key;
        }
        all += times;
    }
    if (at != typed.size()) {
        return "more than the keys: " + typed.substr(at);
    }
    if (repaints < 1 || repaints > all || !report.ends_with(repaint)) {
        return std::to_string(repaints) + " repaints for " + std::to_string(all) + " keys";
    }
    return "";
}

// A drag line's format, for printf: the label, then the position.
inline constexpr const char *dragLineFormat = "%sMouse Drag Position: %d, %d.\n";

// The line of a drag to (x, y) in the window whose input label is `label`.
inline std::string dragLine(const std::string &label, int x, int y) {
    char line[128];
    snprintf(line, sizeof line, dragLineFormat, label.c_str(), x, y);
    return line;
}

// The line of X's button 1, 2 or 3 (left, middle, right) pressed or released
// in the window whose input label is `label`.
inline std::string buttonLine(const std::string &label, unsigned int button, bool pressed) {
    static const char *const names[] = {"Left", "Middle", "Right"};
    return label + "Mouse " + names[button - 1] + " Button " +
           (pressed ? "Pressed (Down)" : "Released (Up)") + "...\n";
}

// A click's two lines.
inline std::string clickLines(const std::string &label, unsigned int button) {
    return buttonLine(label, button, true) + buttonLine(label, button, false);
}

// The two lines of a key typed in the window whose input label is `label`,
// the character written as it is.
inline std::string keyLines(const std::string &label, unsigned char key) {
    return label + "User is hitting the '" + std::string(1, static_cast<char>(key)) +
           "' key.\nASCII code is " + std::to_string(key) + ".\n";
}

// How the main window's size line for an accepted size starts, and the line.
inline const std::string mainSizeStart = std::string(expectedWindows[0].sizeLabel) + "Width: ";
inline std::string mainSizeLine(int width, int height) {
    return mainSizeStart + std::to_string(width) + ", Height: " + std::to_string(height) + ".\n";
}

// A subwindow's size line for the area it got.
inline std::string subWindowSizeLine(const ExpectedWindow &window, const Rect &area) {
    return std::string(window.sizeLabel) + "Width: " + std::to_string(area.width) +
           ", Height: " + std::to_string(area.height) +
           ", Viewport Side: " + std::to_string(std::min(area.width, area.height)) + ".\n";
}

// The sizes start-up reports, the last window made first.
inline std::string startUpSizeLines() {
    return subWindowSizeLine(expectedWindows[2], startUpSubWindow2) +
           subWindowSizeLine(expectedWindows[1], startUpSubWindow1) +
           mainSizeLine(startUpMainWindow.width, startUpMainWindow.height);
}

// What start-up reports: the sizes, then each window's first repaint, the
// main window first.
inline std::string startUpLines() {
    std::string lines = startUpSizeLines();
    for (const ExpectedWindow &window : expectedWindows) {
        lines += window.repaintLine;
    }
    return lines;
}

// What start-up reports on Windows, where the toolkit reports each window's
// size and repaints it as it makes it, the main window first.
inline std::string windowsStartUpLines() {
    const Rect sizes[] = {startUpMainWindow, startUpSubWindow1, startUpSubWindow2};
    std::string lines =
        mainSizeLine(sizes[0].width, sizes[0].height) + expectedWindows[0].repaintLine;
    for (size_t window = 1; window < expectedWindows.size(); ++window) {
        lines += subWindowSizeLine(expectedWindows[window], sizes[window]) +
                 expectedWindows[window].repaintLine;
    }
    return lines;
}
