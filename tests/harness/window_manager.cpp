// Real window managers, started from their table's rows, and what a user asks
// of them.

#include "harness/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "harness/patience.h"
#include "harness/process_group.h"
#include "harness/screen_user.h"
#include "harness/table_file.h"
#include "harness/virtual_screen.h"

namespace windowManager {
namespace {

Display *display() { return virtualScreen::connection(); }
Window root() { return DefaultRootWindow(display()); }
Atom atom(const char *name) { return XInternAtom(display(), name, False); }

pid_t running = -1;

// The rows of harness/window_managers.txt, which scripts/lib/packages.sh
// reads too: adding a manager is a row there.
std::vector<Manager> readRows() {
    const std::filesystem::path tablePath = QUILLMERE_WINDOW_MANAGERS;
    std::vector<Manager> rows;
    for (const std::string &line : tableRows(tablePath)) {
        std::istringstream words(line);
        Manager manager;
        std::string package;
        std::string kind;
        words >> manager.name >> package >> kind;
        for (std::string word; words >> word;) {
            manager.command.push_back(
                word[0] == '@' ? (tablePath.parent_path() / word.substr(1)).string() : word);
        }
        if (manager.command.empty() || (kind != "stacking" && kind != "tiling")) {
            throw std::runtime_error("a row of " + tablePath.string() +
                                     " that the suite cannot read: " + line);
        }
        manager.tiling = kind == "tiling";
        rows.push_back(manager);
    }
    return rows;
}

} // namespace

std::vector<long> property(Window window, const char *name, Atom type) {
    Atom actualType;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char *data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display(), window, atom(name), 0, 16, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const long *items = reinterpret_cast<const long *>(data);
        values.assign(items, items + count);
    }
    XFree(data);
    return values;
}

namespace {

// The manager has set its check window, and the window exists: one that a
// manager stopped before left behind names a window that is gone.
bool managing() {
    const std::vector<long> check = property(root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) {
        return false;
    }
    bool exists = false;
    virtualScreen::ignoringErrors([&] {
        XWindowAttributes attributes;
        exists = XGetWindowAttributes(display(), static_cast<Window>(check[0]), &attributes) != 0;
    });
    return exists;
}

void sendToRoot(Window client, const char *message, std::vector<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = atom(message);
    event.xclient.format = 32;
    for (size_t index = 0; index < data.size() && index < 5; ++index) {
        event.xclient.data.l[index] = data[index];
    }
    XSendEvent(display(), root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display(), False);
}

} // namespace

const std::vector<Manager> &managers() {
    static const std::vector<Manager> all = readRows();
    return all;
}

bool start(const Manager &manager) {
    running = processGroup::start(manager.command);
    const auto deadline = std::chrono::steady_clock::now() + patience();
    // A manager that has ended will not be managing.
    bool ended = false;
    const auto waitFor = [&](const std::function<bool()> &fact,
                             std::chrono::steady_clock::time_point until) {
        return waitUntil(
                   [&] {
                       ended = ended || processGroup::ended(running);
                       return ended || fact();
                   },
                   until) &&
               !ended;
    };
    if (!waitFor(managing, deadline)) {
        return false;
    }
    // Some managers announce themselves before they handle new windows, and
    // drop what asks to be shown meanwhile (openbox does): a window of the
    // suite's own, once the manager has shown it, proves it is past that. A
    // probe that stays hidden for a second is taken as dropped, and another
    // one tried.
    while (std::chrono::steady_clock::now() < deadline) {
        const Window probe = XCreateSimpleWindow(display(), root(), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display(), probe);
        XSync(display(), False);
        const bool shown = waitFor([probe] { return screenUser::isShown(probe); },
                                   std::min(deadline, std::chrono::steady_clock::now() + aTry()));
        XDestroyWindow(display(), probe);
        XSync(display(), False);
        if (shown) {
            return true;
        }
    }
    return false;
}

// xfwm4 may outlive the session bus it was started under: the whole group
// is ended.
void stop() {
    processGroup::stop(running);
    running = -1;
}

Extents frameExtents(Window client) {
    const std::vector<long> extents = property(client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() < 4) {
        return {0, 0, 0, 0};
    }
    return {static_cast<int>(extents[0]), static_cast<int>(extents[1]),
            static_cast<int>(extents[2]), static_cast<int>(extents[3])};
}

Rect onScreen(Window client) {
    int x = 0;
    int y = 0;
    Window child;
    XTranslateCoordinates(display(), client, root(), 0, 0, &x, &y, &child);
    const Rect area = screenUser::geometry(client);
    return {x, y, area.width, area.height};
}

// Button 1 goes down on the frame's corner, where the user's hand takes it:
// held on the client instead, it would give the client the pointer grab
// that the manager needs for itself.
void dragCorner(Window client, int dx, int dy, const Rect &minimum, int pixelsAStep) {
    const Rect area = onScreen(client);
    const Extents frame = frameExtents(client);
    const int x = area.x + area.width + frame.right - 2;
    const int y = area.y + area.height + frame.bottom - 2;
    screenUser::movePointerTo(x, y);
    screenUser::pressButton(Button1);
    constexpr long bottomRight = 4;
    constexpr long fromApplication = 1;
    sendToRoot(client, "_NET_WM_MOVERESIZE", {x, y, bottomRight, Button1, fromApplication});
    const int steps = std::max(std::abs(dx), std::abs(dy)) / pixelsAStep + 1;
    const auto stepTo = [&](int step) {
        XTestFakeMotionEvent(display(), -1, x + dx * step / steps, y + dy * step / steps,
                             CurrentTime);
        XSync(display(), False);
    };
    // The first step is made again, from the corner, where the pointer
    // resizes nothing once the manager has taken it.
    dragTaken(
        client, area, [&] { stepTo(1); }, [] {}, [&] { stepTo(0); });
    for (int step = 2; step <= steps; ++step) {
        stepTo(step);
    }
    // Some managers follow the pointer on a timer: the button goes up once
    // the window has caught up.
    const int width = std::max(minimum.width, area.width + dx);
    const int height = std::max(minimum.height, area.height + dy);
    waitUntil([&] {
        const Rect now = screenUser::geometry(client);
        return now.width == width && now.height == height;
    });
    screenUser::releaseButton(Button1);
}

bool dragTaken(Window window, const Rect &from, const std::function<void()> &begin,
               const std::function<void()> &nudge, const std::function<void()> &undo) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    while (std::chrono::steady_clock::now() < deadline) {
        begin();
        if (waitUntil(
                [&] {
                    nudge();
                    const Rect now = screenUser::geometry(window);
                    return now.width != from.width || now.height != from.height;
                },
                std::min(deadline, std::chrono::steady_clock::now() + 2 * aTry()))) {
            return true;
        }
        undo();
    }
    return false;
}

void setState(Window client, State state, bool on) {
    const char *name =
        state == State::maximized ? "_NET_WM_STATE_MAXIMIZED_VERT" : "_NET_WM_STATE_FULLSCREEN";
    const long second =
        state == State::maximized ? static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_HORZ")) : 0;
    sendToRoot(client, "_NET_WM_STATE", {on ? 1 : 0, static_cast<long>(atom(name)), second, 1});
}

void iconify(Window client) {
    XIconifyWindow(display(), client, DefaultScreen(display()));
    XSync(display(), False);
}

void activate(Window client) {
    constexpr long fromPager = 2;
    sendToRoot(client, "_NET_ACTIVE_WINDOW", {fromPager, CurrentTime, 0});
}

void close(Window client) {
    constexpr long fromPager = 2;
    sendToRoot(client, "_NET_CLOSE_WINDOW", {CurrentTime, fromPager});
}

} // namespace windowManager
