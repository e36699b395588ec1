// The one procedure the program puts ahead of the toolkit's on the main window
// and on each subwindow as the main window hears of it.

#include "win32/window_procedure.h"

#include <array>

#include "win32/main_window.h"

namespace {

struct Window {
    HWND window;
    WNDPROC toolkitProcedure;
};

// Everything this file keeps of the main window's messages, made once.
struct Procedure {
    MessageParts parts;
    // The main window first, then its subwindows.
    std::array<Window, 3> windows{};
};
Procedure procedure;

void hear(HWND window);

LRESULT CALLBACK heardFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const MessageParts &parts = procedure.parts;
    LRESULT result = 0;
    if (window == mainWindow() && parts.answer && parts.answer(message, lParam, result)) {
        return result;
    }
    if (parts.beforeToolkit) {
        parts.beforeToolkit(window, message, wParam, lParam);
    }
    if (window == mainWindow() && message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows passes the new child in lParam.
        hear(reinterpret_cast<HWND>(lParam));
    }
    WNDPROC toolkitProcedure = DefWindowProc;
    for (const Window &each : procedure.windows) {
        if (each.window == window) {
            toolkitProcedure = each.toolkitProcedure;
        }
    }
    result = CallWindowProc(toolkitProcedure, window, message, wParam, lParam);
    if (parts.afterToolkit) {
        parts.afterToolkit(window, message, wParam, lParam);
    }
    return result;
}

void hear(HWND window) {
    for (Window &each : procedure.windows) {
        if (each.window == window) {
            return;
        }
        if (each.window == nullptr) {
            each.window = window;
            // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows keeps the procedure as an integer.
            each.toolkitProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(heardFirst)));
            return;
        }
    }
}

} // namespace

void startHearingMessages() {
    procedure = Procedure{};
    hear(mainWindow());
}

void hearMessagesFirst(const MessageParts &parts) {
    if (parts.answer) {
        procedure.parts.answer = parts.answer;
    }
    if (parts.beforeToolkit) {
        procedure.parts.beforeToolkit = parts.beforeToolkit;
        procedure.parts.afterToolkit = parts.afterToolkit;
    }
}
