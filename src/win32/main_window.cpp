// The main window on Windows, kept once, and the procedure that hears its
// messages first put on it as it is.

#include "platform/main_window.h"

#include "win32/main_window.h"

#include "win32/window_procedure.h"

namespace {

HWND kept = nullptr;

} // namespace

HWND mainWindow() { return kept; }

// The toolkit's window behind the current GL context.
void keepMainWindow() {
    kept = WindowFromDC(wglGetCurrentDC());
    startHearingMessages();
}
