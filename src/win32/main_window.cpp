// The toolkit's main window, and the program's hook into its messages.

#include "win32/main_window.h"

namespace {

WNDPROC toolkitProcedure = nullptr;
bool (*programHook)(HWND, UINT, WPARAM, LPARAM, LRESULT &) = nullptr;

LRESULT CALLBACK hooked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (programHook(window, message, wParam, lParam, result)) {
        return result;
    }
    return CallWindowProc(toolkitProcedure, window, message, wParam, lParam);
}

} // namespace

HWND currentWindow() { return WindowFromDC(wglGetCurrentDC()); }

void hookMessages(HWND window, bool (*hook)(HWND, UINT, WPARAM, LPARAM, LRESULT &)) {
    programHook = hook;
    toolkitProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hooked)));
}
