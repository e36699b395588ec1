#pragma once

// Each console line about a window starts with its label. A subwindow's size
// reports spell it with a lower-case w, its input events with a capital.
inline constexpr const char *mainWindowLabel = "Main Window: ";
inline constexpr const char *subWindow1Label = "SubWindow 1: ";
inline constexpr const char *subWindow2Label = "SubWindow 2: ";
inline constexpr const char *subWindow1SizeLabel = "Subwindow 1: ";
inline constexpr const char *subWindow2SizeLabel = "Subwindow 2: ";
