// The Windows room's minimum size on a real window under Wine: the minimum
// track size Windows asks the main window for, and every other message on to
// the procedure the window had.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/main_window.h"
#include "platform/minimum_size.h"
#include "win32/current_window.h"

namespace {

TEST(MinimumSize, IsTheFrameAroundTheSmallestDrawingAreaAndOtherMessagesGoOn) {
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    const HWND main = makeCurrentWindow(style, {100, 100, 406, 495});
    keepMainWindow();
    announceMinimumSize(100, 150);

    // Wine's own frame, measured: a sizing border of 4 pixels all round and
    // a caption of 19 above the top one.
    constexpr int border = 4;
    constexpr int caption = 19;
    MINMAXINFO limits{};
    EXPECT_EQ(SendMessageA(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
    EXPECT_EQ(limits.ptMinTrackSize.x, border + 100 + border);
    EXPECT_EQ(limits.ptMinTrackSize.y, caption + border + 150 + border);

    SetWindowTextA(main, "Still Quillmere");
    char title[32] = "";
    GetWindowTextA(main, title, sizeof title);
    EXPECT_STREQ(title, "Still Quillmere");
}

} // namespace
