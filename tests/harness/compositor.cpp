#include "harness/compositor.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <glob.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "harness/patience.h"
#include "harness/process_group.h"
#include "harness/screen_user.h"
#include "harness/virtual_screen.h"

namespace compositor {
namespace {

// Room around the outputs on the host, so that the pointer can come into the
// compositor's windows from outside, as the seat needs.
constexpr int hostMargin = 100;
constexpr const char *socketName = "quillmere-wayland";

virtualScreen::Server host{-1, {}};
Display *hostDisplay = nullptr;
pid_t group = -1;
std::filesystem::path scratch;

std::string readFile(const std::filesystem::path &path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeFile(const std::filesystem::path &path, const std::string &text) {
    std::ofstream(path) << text;
}

bool installed(const char *program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string size() { return std::to_string(outputWidth) + "x" + std::to_string(outputHeight); }

// The first match of `pattern`'s group in the log, once there is one.
std::function<std::string()> fromLog(const std::string &pattern) {
    return [pattern] {
        std::smatch found;
        const std::string log = readFile(scratch / "log");
        return std::regex_search(log, found, std::regex(pattern)) ? found[1].str() : "";
    };
}

// The display that a command of the session wrote to a file, once it has.
std::string fromFile() {
    std::istringstream text(readFile(scratch / "display"));
    std::string display;
    std::getline(text, display);
    return display;
}

struct Launch {
    std::vector<std::string> command;
    std::map<std::string, std::string> environment;
    // Where the compositor says which display its Xwayland listens on.
    std::function<std::string()> display;
};

Launch weston(int outputs) {
    writeFile(scratch / "weston.ini",
              "[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n");
    return {{"weston", "--backend=x11-backend.so", "--xwayland",
             std::string("--socket=") + socketName, "--width=" + std::to_string(outputWidth),
             "--height=" + std::to_string(outputHeight), "--use-pixman",
             "--config=" + (scratch / "weston.ini").string(),
             "--output-count=" + std::to_string(outputs)},
            {},
            fromLog("xserver listening on display (:[0-9]+)")};
}

// Sway refuses to run as root: it runs as nobody, and lets the suite's user
// in to its Xwayland.
Launch sway(int outputs) {
    const passwd *user = getpwuid(getuid());
    writeFile(scratch / "sway.conf", "xwayland enable\n"
                                     "output * resolution " +
                                         size() +
                                         "\n"
                                         "for_window [title=\"Quillmere\"] floating enable\n"
                                         "floating_modifier Mod4 normal\n"
                                         "exec sh -c 'xhost +si:localuser:" +
                                         std::string(user ? user->pw_name : "root") +
                                         " && echo \"$DISPLAY\" > " +
                                         (scratch / "display").string() + "'\n");
    return {{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c",
             (scratch / "sway.conf").string()},
            {{"WLR_BACKENDS", "x11"},
             {"WLR_RENDERER", "pixman"},
             {"WLR_X11_OUTPUTS", std::to_string(outputs)},
             {"HOME", scratch.string()}},
            fromFile};
}

Launch mutter(int) {
    return {{"dbus-run-session", "--", "mutter", "--nested", "--wayland",
             std::string("--wayland-display=") + socketName},
            {{"MUTTER_DEBUG_DUMMY_MODE_SPECS", size()}, {"GSETTINGS_BACKEND", "memory"}},
            fromLog("Using public X11 display (:[0-9]+)")};
}

// The installed binary carries a file capability that a container may
// refuse; a plain copy runs. The application it starts says which display
// Xwayland took.
Launch kwin(int outputs) {
    std::filesystem::copy_file("/usr/bin/kwin_wayland", scratch / "kwin_wayland");
    writeFile(scratch / "session",
              "#!/bin/sh\necho \"$DISPLAY\" > " + (scratch / "display").string() + "\n");
    std::filesystem::permissions(scratch / "session", std::filesystem::perms::owner_all);
    return {{"dbus-run-session", "--", (scratch / "kwin_wayland").string(), "--x11-display",
             host.name, "--xwayland", "--socket", socketName, "--width",
             std::to_string(outputWidth), "--height", std::to_string(outputHeight),
             "--output-count", std::to_string(outputs), "--no-lockscreen", "--no-global-shortcuts",
             (scratch / "session").string()},
            {},
            fromFile};
}

// A row of harness/compositors.txt, which scripts/lib/packages.sh reads too:
// adding a compositor is a row there and a launch function here.
struct Row {
    Compositor compositor;
    std::string binary;
    std::string package;
};

const std::map<std::string, Launch (*)(int outputs)> launches = {
    {"weston", weston}, {"sway", sway}, {"mutter", mutter}, {"kwin", kwin}};

std::vector<Row> readRows() {
    std::ifstream table(QUILLMERE_COMPOSITORS);
    if (!table) {
        throw std::runtime_error("cannot read " + std::string(QUILLMERE_COMPOSITORS));
    }
    std::vector<Row> rows;
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        Row row;
        std::string modifier;
        if (line.empty() || line[0] == '#' ||
            !(words >> row.compositor.name >> row.binary >> row.package >> modifier >>
              row.compositor.resizeButton)) {
            continue;
        }
        row.compositor.modifier = XStringToKeysym(modifier.c_str());
        if (!launches.count(row.compositor.name) || row.compositor.modifier == NoSymbol) {
            throw std::runtime_error("no launch function or no such key for " + line);
        }
        rows.push_back(row);
    }
    return rows;
}

const std::vector<Row> &rows() {
    static const std::vector<Row> all = readRows();
    return all;
}

const Row &rowOf(const std::string &name) {
    return *std::find_if(rows().begin(), rows().end(),
                         [&name](const Row &row) { return row.compositor.name == name; });
}

// Mutter's Xwayland admits only clients with its cookie.
void useXauthority() {
    glob_t found{};
    if (glob((scratch / "runtime" / ".mutter-Xwaylandauth.*").c_str(), 0, nullptr, &found) == 0) {
        setenv("XAUTHORITY", found.gl_pathv[0], 1);
    }
    globfree(&found);
}

// The compositor's windows on the host, one an output, in the order made:
// the window identifiers the host hands out grow.
std::vector<Window> outputWindows() {
    Window root;
    Window parent;
    Window *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> shown;
    XQueryTree(hostDisplay, DefaultRootWindow(hostDisplay), &root, &parent, &children, &count);
    for (unsigned int index = 0; index < count; ++index) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(hostDisplay, children[index], &attributes) &&
            attributes.map_state == IsViewable) {
            shown.push_back(children[index]);
        }
    }
    XFree(children);
    // Stacking order says nothing of which output is which; the order in which
    // the compositor made them does.
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Xwayland starts with a screen of its own size and takes the outputs' once
// the compositor has told it of them; a program started before then is
// centred on the wrong screen.
bool spansTheOutputs(int outputs) {
    Display *display = virtualScreen::connection();
    Window root;
    int x;
    int y;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border;
    unsigned int depth;
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                 &depth);
    return width == static_cast<unsigned int>(outputs * outputWidth) &&
           height == static_cast<unsigned int>(outputHeight);
}

bool reachable(const std::string &display) {
    Display *probe = XOpenDisplay(display.c_str());
    if (probe != nullptr) {
        XCloseDisplay(probe);
    }
    return probe != nullptr;
}

bool startOnce(const Compositor &compositor, int outputs, std::string &log);

} // namespace

std::vector<Compositor> compositors() {
    std::vector<Compositor> all;
    for (const Row &row : rows()) {
        all.push_back(row.compositor);
    }
    return all;
}

// A compositor may lose the race for a display number to a server that
// another test starts meanwhile; it is tried again.
bool start(const Compositor &compositor, int outputs, std::string &log) {
    const Row &row = rowOf(compositor.name);
    for (const std::string &binary : {row.binary, std::string("Xwayland")}) {
        if (!installed(binary.c_str())) {
            log = binary + " is not installed (packages " + row.package + " and xwayland)";
            return false;
        }
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startOnce(compositor, outputs, log)) {
            return true;
        }
        stop();
    }
    return false;
}

namespace {

bool startOnce(const Compositor &compositor, int outputs, std::string &log) {
    char folder[] = "/tmp/quillmere-wayland-XXXXXX";
    scratch = mkdtemp(folder);
    std::filesystem::create_directory(scratch / "runtime");
    std::filesystem::permissions(scratch / "runtime", std::filesystem::perms::owner_all);
    if (compositor.name == "sway") {
        chown(scratch.c_str(), 65534, 65534);
        chown((scratch / "runtime").c_str(), 65534, 65534);
    }
    host =
        virtualScreen::startServer(outputs * outputWidth + hostMargin, outputHeight + hostMargin);
    hostDisplay = host.name.empty() ? nullptr : XOpenDisplay(host.name.c_str());
    if (hostDisplay == nullptr) {
        log = "no host Xvfb";
        return false;
    }
    Launch launch = launches.at(compositor.name)(outputs);
    launch.environment["DISPLAY"] = host.name;
    launch.environment["XDG_RUNTIME_DIR"] = (scratch / "runtime").string();
    group = processGroup::start(launch.command, (scratch / "log").string(), launch.environment);

    std::string display;
    const bool up = waitUntil([&] {
        display = launch.display();
        if (display.empty() || processGroup::ended(group)) {
            return processGroup::ended(group);
        }
        useXauthority();
        return reachable(display) && outputWindows().size() == static_cast<size_t>(outputs);
    });
    log = readFile(scratch / "log");
    if (!up || display.empty() || processGroup::ended(group) ||
        !virtualScreen::useInstead({-1, display}) ||
        !waitUntil([outputs] { return spansTheOutputs(outputs); })) {
        return false;
    }
    // Side by side on the host, as on a desk.
    const std::vector<Window> windows = outputWindows();
    for (size_t output = 0; output < windows.size(); ++output) {
        XMoveWindow(hostDisplay, windows[output], static_cast<int>(output) * outputWidth, 0);
    }
    XSync(hostDisplay, False);
    screenUser::sendInputThrough(hostDisplay);
    moveHostPointer(0, outputWidth / 2, outputHeight / 2);
    return true;
}

} // namespace

void stop() {
    screenUser::sendInputThrough(nullptr);
    virtualScreen::stopUsing();
    // Nothing of a compositor's is kept: it need not be let finish.
    processGroup::stop(group, std::chrono::milliseconds(500));
    group = -1;
    if (hostDisplay != nullptr) {
        XCloseDisplay(hostDisplay);
        hostDisplay = nullptr;
    }
    virtualScreen::stopServer(host);
    host = {-1, {}};
    unsetenv("XAUTHORITY");
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

// The seat follows the host pointer by differences from where it last came
// into an output's window, so it comes in from outside first.
void moveHostPointer(int output, int x, int y) {
    const int hostX = output * outputWidth + x;
    XTestFakeMotionEvent(hostDisplay, -1, hostX, outputHeight + hostMargin / 2, CurrentTime);
    XTestFakeMotionEvent(hostDisplay, -1, hostX, y, CurrentTime);
    XSync(hostDisplay, False);
}

} // namespace compositor
