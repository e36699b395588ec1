// The main window's crossings on Windows, where the toolkit calls the entry
// handler once a crossing, from Windows' own messages: entered as the
// pointer comes onto the main window's frame, left as it goes off it,
// whether out of the window or onto a subwindow, and that late, under Wine
// some 200 ms after the pointer went.

#include "platform/crossings.h"

#include <windows.h>

#include "win32/main_window.h"

namespace {

HWND watched = nullptr;

} // namespace

void watchCrossings() { watched = currentWindow(); }

// Where the pointer is when the call comes tells a subwindow from the
// outside: a left that finds it still within the drawing area went onto a
// subwindow.
std::optional<Crossing> takeCrossing(bool entered) {
    POINT pointer;
    RECT area;
    if (watched == nullptr || !GetCursorPos(&pointer) || !GetClientRect(watched, &area)) {
        return std::nullopt;
    }
    ScreenToClient(watched, &pointer);
    const bool within = PtInRect(&area, pointer) != 0;
    return Crossing{entered,
                    !entered && within,
                    false,
                    allPointers,
                    static_cast<std::int16_t>(pointer.x),
                    static_cast<std::int16_t>(pointer.y)};
}
