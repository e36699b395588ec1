#pragma once

void mainDisplay();
void subWindow1Display();
void subWindow2Display();
