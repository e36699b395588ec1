// Real windows for the Windows room's cases.

#include "win32/current_window.h"

namespace {

// The static's initialiser runs on the first call alone, so the class is registered once however
// many windows a case makes; registering the same name again would fail.
const char *className() {
    static const char *const name = [] {
        WNDCLASSA windowClass{};
        // Each window keeps one device context for life, so the one makeCurrentWindow sets up
        // stays valid without a release.
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QuillmereCase";
        RegisterClassA(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

} // namespace

HWND makeCurrentWindow(DWORD style, RECT area) {
    // Grows the drawing area to the outer rectangle CreateWindowExA takes. A plain WS_POPUP has no
    // frame, so {100, 100, 406, 495} stays 306 by 395.
    AdjustWindowRectEx(&area, style, FALSE, 0);
    const HWND window = CreateWindowExA(0, className(), "Quillmere", style | WS_VISIBLE, area.left,
                                        area.top, area.right - area.left, area.bottom - area.top,
                                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    const HDC context = GetDC(window);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    // The pixel format has to be set before wglCreateContext, which fails on a context without
    // one.
    SetPixelFormat(context, ChoosePixelFormat(context, &format), &format);
    wglMakeCurrent(context, wglCreateContext(context));
    return window;
}

HWND makeSubwindow(HWND parent, RECT area) {
    return CreateWindowExA(0, className(), "", WS_CHILD | WS_VISIBLE, area.left, area.top,
                           area.right - area.left, area.bottom - area.top, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}
