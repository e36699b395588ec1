/*
 * Gives each window its own button and motion handlers, so that a report can carry that window's
 * label; crossings are handled for the main window alone.
 */
#pragma once

// The button, drag, passive-motion and entry handlers.

void mainMouse(int button, int state, int x, int y);
void subWindow1Mouse(int button, int state, int x, int y);
void subWindow2Mouse(int button, int state, int x, int y);

void mainMotion(int x, int y);
void subWindow1Motion(int x, int y);
void subWindow2Motion(int x, int y);

void mainPassiveMotion(int x, int y);
void subWindow1PassiveMotion(int x, int y);
void subWindow2PassiveMotion(int x, int y);

void mainEntry(int state);
