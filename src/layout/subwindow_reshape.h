#pragma once

void subWindow1Reshape(int width, int height);
void subWindow2Reshape(int width, int height);
