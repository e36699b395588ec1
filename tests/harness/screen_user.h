#pragma once

// What a person at the screen does and sees, through the X server: pointer
// and keys through XTEST, resizes as a window manager would ask for them,
// geometry and pixels read back.

#include <X11/Xlib.h>

#include "harness/patience.h"
#include "rect.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ProgramWindows {
    Window main;
    Window subWindow1;
    Window subWindow2;
};

namespace screenUser {

// The window titled "Quillmere", at the top level or in a window manager's
// frame, and its two subwindows, in the order they were created; waits for
// them to be shown.
ProgramWindows findWindows(std::chrono::milliseconds timeout = patience());

// Waits until no window titled "Quillmere" is left, as once a program that
// was stopped has been cleared away by the X server; false if one stays.
bool awaitNoWindows(std::chrono::milliseconds timeout = patience());

// The windows titled "Quillmere", shown or not.
std::vector<Window> titledWindows();

bool isShown(Window window);

// Where the private server has the pointer, in the window's own pixels: under
// a compositor, not always where the input sent put it.
std::pair<int, int> pointerIn(Window window);

// Asks the window to close, as a window manager does for its close button.
void closeFromWindowManager(Window window);

// Position relative to the parent window, and size.
Rect geometry(Window window);

// Waits until the window has the wanted geometry; returns the last seen.
Rect waitForGeometry(Window window, const Rect &wanted,
                     std::chrono::milliseconds timeout = patience());

// Sends the pointer and keys through `host` from now on, as for a compositor
// nested in an X server of its own at a scale: the private server's pixel
// (x, y) lies at (x, y) times `scale` on the host. Null sends them to the
// private server again.
void sendInputThrough(Display *host, double scale = 1);

void movePointerTo(int rootX, int rootY);
// The same, without waiting for the private server to see the pointer there,
// which it does not while a compositor holds the pointer for its own resize.
void movePointerUnheeded(int rootX, int rootY);
// Puts the pointer at (rootX, rootY) on the X screen given as a program can,
// with XWarpPointer: Xephyr's XTEST moves it within one Xinerama head only,
// and Xvfb's within its X screen.
void warpPointerTo(int rootX, int rootY, int screen = 0);
// To the first point and on to the second within one request, as a quick
// hand flicks it, and waits for the server to have done both.
void flickPointer(int firstX, int firstY, int secondX, int secondY);
// Moves the pointer to (x, y) in the window's own pixels; through a
// compositor, until the private server has it there: false where it never
// does.
bool movePointerInto(Window window, int x, int y);
// The unwaited moves, buttons and keys made within `actions` go out as one
// burst, as fast as XTEST takes them, and are waited for once at the end.
void inOneBurst(const std::function<void()> &actions);
void pressButton(unsigned int button);
void releaseButton(unsigned int button);
// Pressed and released.
void click(unsigned int button);
void typeKey(KeySym key);
// Gives the X server's keyboard the layout named, as setxkbmap does for a
// user, and looks keys up in it from then on.
void useKeyboardLayout(const std::string &layout);
// Xvfb's own.
inline const std::string xvfbKeyboardLayout = "us";
void pressKey(KeySym key);
void releaseKey(KeySym key);

// How the private server repeats a key held down, as `xset r rate` sets it
// for a user: the first repeat after `delayMs`, then one every `intervalMs`.
void setKeyRepeat(unsigned int delayMs, unsigned int intervalMs);
// Xvfb's own: 660 ms, then 25 a second.
inline constexpr unsigned int xvfbRepeatDelayMs = 660;
inline constexpr unsigned int xvfbRepeatIntervalMs = 40;

// Gives the keyboard back Xvfb's own layout and repeat where a case of this
// process changed them, so that each case starts with them whatever ran
// before it.
void putBackTheKeyboard();

// Asks the X server for a new size of the window, as a window manager would.
void resize(Window window, int width, int height);

// A synthetic drag event at (x, y) in the window, which nobody could make
// with the pointer: the program reports it like any drag and changes nothing,
// so its line marks the point in the report up to which every earlier event
// has been handled.
void sendDrag(Window window, int x, int y);

// A key press that another program sends the window, as xdotool's key with a
// window named does: the toolkit takes it as any other, wherever the pointer
// is.
void sendKey(Window window, KeySym key);

// Paints the window's area black from the suite's own connection, as any
// client may, so that the program's next repaint shows as its picture back.
void paintOver(Window window);

// Has the X server expose the window's top-left pixel, as when something that
// covered it goes away: the program repaints the window.
void expose(Window window);

// The colours of the pixels of a window's area on the screen, as 0xRRGGBB,
// row by row.
std::vector<std::uint32_t> pixels(Window window);

// The same from the window's own contents, wherever it is: for a window kept
// off the screen, as Wine keeps a GL subwindow's.
std::vector<std::uint32_t> ownPixels(Window window);

} // namespace screenUser
