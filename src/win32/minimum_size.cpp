// The smallest main window, as Windows' minimum track size: an interactive
// resize stops there.
//
// Workaround [Windows, freeglut 3.4]: the toolkit does not answer
// WM_GETMINMAXINFO, so the main window's messages go through the program
// first.

#include "platform/minimum_size.h"

#include "win32/main_window.h"

namespace {

WNDPROC toolkitProcedure = nullptr;

// The outer size of a window whose drawing area is the minimum.
SIZE minimumFrame{0, 0};

LRESULT CALLBACK keepMinimum(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GETMINMAXINFO) {
        return CallWindowProc(toolkitProcedure, window, message, wParam, lParam);
    }
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows passes the limits in lParam.
    auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
    limits->ptMinTrackSize.x = minimumFrame.cx;
    limits->ptMinTrackSize.y = minimumFrame.cy;
    return 0;
}

} // namespace

void announceMinimumSize(int width, int height) {
    const HWND window = currentWindow();
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE)));
    minimumFrame = {frame.right - frame.left, frame.bottom - frame.top};
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows keeps the procedure as an integer.
    toolkitProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keepMinimum)));
}
