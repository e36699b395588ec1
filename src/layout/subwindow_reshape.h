#pragma once

// The subwindows' reshape handlers.

void subWindow1Reshape(int width, int height);
void subWindow2Reshape(int width, int height);
