#pragma once

// The key and special-key handlers of the three windows.

void mainKeyboard(unsigned char key, int x, int y);
void subWindow1Keyboard(unsigned char key, int x, int y);
void subWindow2Keyboard(unsigned char key, int x, int y);

void mainSpecial(int key, int x, int y);
void subWindow1Special(int key, int x, int y);
void subWindow2Special(int key, int x, int y);
