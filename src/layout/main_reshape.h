#pragma once

// The smallest main window the resize policy accepts.
inline constexpr int minimumMainWindowWidth = 100;
inline constexpr int minimumMainWindowHeight = 150;

void mainReshape(int width, int height);
