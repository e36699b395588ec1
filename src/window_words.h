#pragma once

// Each window's own words on the console, and its Escape status: the label
// its input lines start with, the label of its size line, its repaint line,
// and the status Escape typed in it ends the program with. A subwindow's size
// line spells its label with a lower-case w, its input lines with a capital;
// the main window's size line uses its input label.
struct WindowWords {
    const char *label;
    const char *sizeLabel;
    const char *repaintLine;
    int escapeStatus;
};

inline constexpr WindowWords mainWindowWords = {
    "Main Window: ", "Main Window: ", "Drawing Main Window contents...\n", 1};
inline constexpr WindowWords subWindow1Words = {
    "SubWindow 1: ", "Subwindow 1: ", "Drawing SubWindow 1 contents.\n", 1};
inline constexpr WindowWords subWindow2Words = {
    "SubWindow 2: ", "Subwindow 2: ", "Drawing SubWindow 2 contents.\n", 2};
