#pragma once

// The program's one procedure for the main window's and its subwindows'
// messages, ahead of the toolkit's own, which every message then goes on to
// unless a part has answered it: each file of this room that must hear the
// windows' messages gives its part here.

#include <windows.h>

struct MessageParts {
    // The main window's messages: true where the part has answered one,
    // its result in `result`, which the toolkit then never sees.
    bool (*answer)(UINT message, LPARAM lParam, LRESULT &result) = nullptr;
    // Every message of the three windows, before and after the toolkit's
    // procedure has had it.
    void (*beforeToolkit)(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
    void (*afterToolkit)(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
};

// Puts the procedure on the main window, and on each subwindow as the main
// window hears of it: by keepMainWindow, once.
void startHearingMessages();

// Has the parts given hear the main window's messages, and its subwindows',
// beside those given before.
void hearMessagesFirst(const MessageParts &parts);
