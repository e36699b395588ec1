// The smallest main window, as Windows' minimum track size: an interactive
// resize stops there.
//
// Workaround [Windows, freeglut 3.2, 3.4 and 3.8]: the toolkit does not answer
// WM_GETMINMAXINFO, so the program answers it ahead of the toolkit.

#include "platform/minimum_size.h"

#include "win32/main_window.h"
#include "win32/window_procedure.h"

namespace {

// The outer size of a window whose drawing area is the minimum.
SIZE minimumFrame{0, 0};

bool answerLimits(UINT message, LPARAM lParam, LRESULT &result) {
    if (message != WM_GETMINMAXINFO) {
        return false;
    }
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Windows passes the limits in lParam.
    auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
    limits->ptMinTrackSize.x = minimumFrame.cx;
    limits->ptMinTrackSize.y = minimumFrame.cy;
    result = 0;
    return true;
}

} // namespace

void announceMinimumSize(int width, int height) {
    const HWND window = mainWindow();
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE)));
    minimumFrame = {frame.right - frame.left, frame.bottom - frame.top};
    hearMessagesFirst({.answer = answerLimits});
}
