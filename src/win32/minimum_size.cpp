// The smallest main window, as Windows' minimum track size: an interactive
// resize stops there.

#include "platform/minimum_size.h"

#include "win32/main_window.h"

namespace {

// The outer size of a window whose drawing area is the minimum.
SIZE minimumFrame{0, 0};

bool keepMinimum(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT &result) {
    if (message != WM_GETMINMAXINFO) {
        return false;
    }
    auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
    limits->ptMinTrackSize.x = minimumFrame.cx;
    limits->ptMinTrackSize.y = minimumFrame.cy;
    result = 0;
    return true;
}

} // namespace

void announceMinimumSize(int width, int height) {
    const HWND window = currentWindow();
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE)));
    minimumFrame = {frame.right - frame.left, frame.bottom - frame.top};
    hookMessages(window, keepMinimum);
}
