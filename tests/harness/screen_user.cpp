// A person at the screen, through the X server: XTEST input, and geometry and
// pixels read back.

#include "harness/screen_user.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "harness/virtual_screen.h"

namespace screenUser {
namespace {

Display *display() { return virtualScreen::connection(); }

// Whether a case has given the keyboard a layout or repeat of its own.
bool layoutChanged = false;
bool repeatChanged = false;

// Where XTEST goes, and how many of its pixels make one of the private
// server's: under a nested compositor, its host X server, the compositor's
// scale.
Display *inputHost = nullptr;
double hostScale = 1;

// A private server's coordinate on the host, rounded up, so that the
// compositor's scaling down brings it back to the same pixel.
int onHost(int coordinate) { return static_cast<int>(std::ceil(coordinate * hostScale)); }

Display *input() { return inputHost != nullptr ? inputHost : display(); }

// Within a burst the input goes out unwaited for, as fast as XTEST takes it.
bool bursting = false;

void sent() {
    if (!bursting) {
        XSync(input(), False);
    }
}

std::vector<Window> children(Window window) {
    Window root;
    Window parent;
    Window *list = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display(), window, &root, &parent, &list, &count)) {
        found.assign(list, list + count);
        XFree(list);
    }
    return found;
}

bool titled(Window window, const char *title) {
    char *name = nullptr;
    const bool match = XFetchName(display(), window, &name) && name && std::string(name) == title;
    XFree(name);
    return match;
}

// The windows titled "Quillmere" anywhere below `window`: a window manager
// puts its clients into frames of its own.
void findTitled(Window window, std::vector<Window> &found) {
    for (Window child : children(window)) {
        if (titled(child, "Quillmere")) {
            found.push_back(child);
        }
        findTitled(child, found);
    }
}

// Where the pointer is, in the window's own pixels.
std::pair<int, int> pointerRelativeTo(Display *on, Window window) {
    Window root;
    Window child;
    int rootX;
    int rootY;
    int x = -1;
    int y = -1;
    unsigned int buttons;
    XQueryPointer(on, window, &root, &child, &rootX, &rootY, &x, &y, &buttons);
    return {x, y};
}

// Where the pointer is on the display's screen.
std::pair<int, int> pointerOnScreen(Display *on) {
    return pointerRelativeTo(on, DefaultRootWindow(on));
}

} // namespace

std::pair<int, int> pointerIn(Window window) { return pointerRelativeTo(display(), window); }

// A window manager creates and destroys windows of its own meanwhile, so a
// window met on the way may be gone by the time it is asked about.
std::vector<Window> titledWindows() {
    std::vector<Window> found;
    virtualScreen::ignoringErrors([&] { findTitled(DefaultRootWindow(display()), found); });
    return found;
}

bool awaitNoWindows(std::chrono::milliseconds timeout) {
    return waitUntil([] { return titledWindows().empty(); },
                     std::chrono::steady_clock::now() + timeout);
}

bool isShown(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display(), window, &attributes) &&
           attributes.map_state == IsViewable;
}

void closeFromWindowManager(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display(), window, False, NoEventMask, &event);
    XSync(display(), False);
}

ProgramWindows findWindows(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (Window top : titledWindows()) {
            const std::vector<Window> subWindows = children(top);
            if (isShown(top) && subWindows.size() == 2 && isShown(subWindows[0]) &&
                isShown(subWindows[1])) {
                return {top, subWindows[0], subWindows[1]};
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("no Quillmere window appeared");
}

Rect geometry(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display(), window, &attributes);
    return {attributes.x, attributes.y, attributes.width, attributes.height};
}

Rect waitForGeometry(Window window, const Rect &wanted, std::chrono::milliseconds timeout) {
    Rect seen{};
    waitUntil([&] { return (seen = geometry(window)) == wanted; },
              std::chrono::steady_clock::now() + timeout);
    return seen;
}

// Through a compositor the private server hears of the pointer only once the
// compositor passes it on, and only over an X window: over one of the
// program's it is waited for, give or take the pixel by which some
// compositors round.
static bool awaitPrivateServersPointer(int rootX, int rootY,
                                       std::chrono::steady_clock::time_point deadline) {
    return waitUntil(
        [&] {
            const auto [x, y] = pointerOnScreen(display());
            return std::abs(x - rootX) <= 1 && std::abs(y - rootY) <= 1;
        },
        deadline);
}

// A compositor's seat may follow the host's pointer by differences from
// where it last came into the compositor's window, and lose it: coming in
// again from the host's far corner, outside every output, puts it right.
static void comeInFromOutside() {
    XTestFakeMotionEvent(input(), -1, DisplayWidth(input(), DefaultScreen(input())) - 1,
                         DisplayHeight(input(), DefaultScreen(input())) - 1, CurrentTime);
    XSync(input(), False);
}

// The request alone, waited for at the X server, which need not have moved
// the pointer there.
void movePointerUnheeded(int rootX, int rootY) {
    XTestFakeMotionEvent(input(), -1, onHost(rootX), onHost(rootY), CurrentTime);
    sent();
}

// A server that has just started may not take the first fake motion: the
// pointer is moved until the server reports it there.
void movePointerTo(int rootX, int rootY) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    const int hostX = onHost(rootX);
    const int hostY = onHost(rootY);
    for (;;) {
        XTestFakeMotionEvent(input(), -1, hostX, hostY, CurrentTime);
        XSync(input(), False);
        const auto [x, y] = pointerOnScreen(input());
        if (x == hostX && y == hostY) {
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the pointer did not come to (" + std::to_string(hostX) +
                                     ", " + std::to_string(hostY) + "); it is at (" +
                                     std::to_string(x) + ", " + std::to_string(y) + ")");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool movePointerInto(Window window, int x, int y) {
    int rootX;
    int rootY;
    Window child;
    XTranslateCoordinates(display(), window, DefaultRootWindow(display()), x, y, &rootX, &rootY,
                          &child);
    movePointerTo(rootX, rootY);
    for (int attempt = 0; inputHost != nullptr && attempt < 3; ++attempt) {
        if (awaitPrivateServersPointer(rootX, rootY, std::chrono::steady_clock::now() + aTry())) {
            return true;
        }
        comeInFromOutside();
        movePointerTo(rootX, rootY);
    }
    return inputHost == nullptr;
}

void warpPointerTo(int rootX, int rootY, int screen) {
    XWarpPointer(display(), None, RootWindow(display(), screen), 0, 0, 0, 0, rootX, rootY);
    XSync(display(), False);
}

void flickPointer(int firstX, int firstY, int secondX, int secondY) {
    XTestFakeMotionEvent(input(), -1, onHost(firstX), onHost(firstY), CurrentTime);
    XTestFakeMotionEvent(input(), -1, onHost(secondX), onHost(secondY), CurrentTime);
    XSync(input(), False);
}

void inOneBurst(const std::function<void()> &actions) {
    bursting = true;
    actions();
    bursting = false;
    XSync(input(), False);
}

void sendInputThrough(Display *host, double scale) {
    inputHost = host;
    hostScale = scale;
}

void pressButton(unsigned int button) {
    XTestFakeButtonEvent(input(), button, True, CurrentTime);
    sent();
}

void releaseButton(unsigned int button) {
    XTestFakeButtonEvent(input(), button, False, CurrentTime);
    sent();
}

void click(unsigned int button) {
    pressButton(button);
    releaseButton(button);
}

void pressKey(KeySym key) {
    XTestFakeKeyEvent(input(), XKeysymToKeycode(input(), key), True, CurrentTime);
    sent();
}

void releaseKey(KeySym key) {
    XTestFakeKeyEvent(input(), XKeysymToKeycode(input(), key), False, CurrentTime);
    sent();
}

void setKeyRepeat(unsigned int delayMs, unsigned int intervalMs) {
    XkbSetAutoRepeatRate(display(), XkbUseCoreKbd, delayMs, intervalMs);
    XSync(display(), False);
    repeatChanged = delayMs != xvfbRepeatDelayMs || intervalMs != xvfbRepeatIntervalMs;
}

void putBackTheKeyboard() {
    if (layoutChanged) {
        useKeyboardLayout(xvfbKeyboardLayout);
    }
    if (repeatChanged) {
        setKeyRepeat(xvfbRepeatDelayMs, xvfbRepeatIntervalMs);
    }
}

void typeKey(KeySym key) {
    pressKey(key);
    releaseKey(key);
}

void useKeyboardLayout(const std::string &layout) {
    const std::string command =
        "setxkbmap -display " + std::string(DisplayString(input())) + " -layout " + layout;
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("could not run " + command + "; is x11-xkb-utils installed?");
    }
    // Xlib keeps the keys it looked up until it hears of the change.
    int first;
    int last;
    XDisplayKeycodes(input(), &first, &last);
    XMappingEvent changed{};
    changed.type = MappingNotify;
    changed.display = input();
    changed.request = MappingKeyboard;
    changed.first_keycode = first;
    changed.count = last - first + 1;
    XRefreshKeyboardMapping(&changed);
    layoutChanged = layout != xvfbKeyboardLayout;
}

void resize(Window window, int width, int height) {
    XResizeWindow(display(), window, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    XSync(display(), False);
}

void sendDrag(Window window, int x, int y) {
    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(display());
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.state = Button1Mask;
    event.xmotion.same_screen = True;
    XSendEvent(display(), window, False, ButtonMotionMask, &event);
    XSync(display(), False);
}

void sendKey(Window window, KeySym key) {
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display());
    event.xkey.keycode = XKeysymToKeycode(display(), key);
    event.xkey.same_screen = True;
    XSendEvent(display(), window, False, KeyPressMask, &event);
    XSync(display(), False);
}

void paintOver(Window window) {
    const GC black = XCreateGC(display(), window, 0, nullptr);
    XSetForeground(display(), black, BlackPixel(display(), DefaultScreen(display())));
    const Rect area = geometry(window);
    XFillRectangle(display(), window, black, 0, 0, static_cast<unsigned>(area.width),
                   static_cast<unsigned>(area.height));
    XFreeGC(display(), black);
    XSync(display(), False);
}

void expose(Window window) {
    XClearArea(display(), window, 0, 0, 1, 1, True);
    XSync(display(), False);
}

namespace {

// The colours of `source`'s pixels from (x, y), `area`'s size.
std::vector<std::uint32_t> colours(Drawable source, int x, int y, const Rect &area) {
    XImage *image = XGetImage(display(), source, x, y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> found;
    if (image == nullptr) {
        return found;
    }
    found.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
    for (int row = 0; row < area.height; ++row) {
        for (int column = 0; column < area.width; ++column) {
            found.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return found;
}

} // namespace

std::vector<std::uint32_t> pixels(Window window) {
    int x;
    int y;
    Window child;
    XTranslateCoordinates(display(), window, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
    return colours(DefaultRootWindow(display()), x, y, geometry(window));
}

std::vector<std::uint32_t> ownPixels(Window window) {
    return colours(window, 0, 0, geometry(window));
}

} // namespace screenUser
