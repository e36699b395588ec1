// Wayland compositors nested in host Xvfbs, started from their table's rows.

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
#include <cmath>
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
#include "harness/table_file.h"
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
double scale = 1;

// Xwayland's pixels on the host, rounded up, so that the compositor's
// scaling down comes back to the same pixel.
int onHost(double pixels) { return static_cast<int>(std::ceil(pixels * scale)); }

std::string readFile(const std::filesystem::path &path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeFile(const std::filesystem::path &path, const std::string &text) {
    std::ofstream(path) << text;
}

// Where the program is on PATH; empty where it is not.
std::string onPath(const std::string &program) {
    std::istringstream folders(getenv("PATH") != nullptr ? getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return "";
}

std::string size() { return std::to_string(outputWidth) + "x" + std::to_string(outputHeight); }

// How a compositor is started: with how many outputs, at what scale, and the
// path of the binary to run.
struct Run {
    int outputs;
    double scale;
    std::string binary;
};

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

// Weston's sizes are its outputs' own, before its whole-number scale.
Launch weston(const Run &run) {
    writeFile(scratch / "weston.ini",
              "[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n");
    return {{run.binary, "--backend=x11-backend.so", "--xwayland",
             std::string("--socket=") + socketName, "--width=" + std::to_string(outputWidth),
             "--height=" + std::to_string(outputHeight), "--use-pixman",
             "--config=" + (scratch / "weston.ini").string(),
             "--output-count=" + std::to_string(run.outputs),
             "--scale=" + std::to_string(static_cast<int>(run.scale))},
            {},
            fromLog("xserver listening on display (:[0-9]+)")};
}

// Sway refuses to run as root: its row has it run as another user, and it
// lets the suite's user in to its Xwayland. Its outputs' resolution is in
// the host's pixels, before its scale.
Launch sway(const Run &run) {
    const passwd *user = getpwuid(getuid());
    std::ostringstream configuration;
    configuration << "xwayland enable\n"
                  << "output * resolution " << onHost(outputWidth) << "x" << onHost(outputHeight)
                  << " scale " << run.scale << "\n"
                  << "for_window [title=\"Quillmere\"] floating enable\n"
                  << "floating_modifier Mod4 normal\n"
                  << "exec sh -c 'xhost +si:localuser:" << (user ? user->pw_name : "root")
                  << " && echo \"$DISPLAY\" > " << (scratch / "display").string() << "'\n";
    writeFile(scratch / "sway.conf", configuration.str());
    return {{run.binary, "-c", (scratch / "sway.conf").string()},
            {{"WLR_BACKENDS", "x11"},
             {"WLR_RENDERER", "pixman"},
             {"WLR_X11_OUTPUTS", std::to_string(run.outputs)},
             {"HOME", scratch.string()}},
            fromFile};
}

Launch mutter(const Run &run) {
    return {{"dbus-run-session", "--", run.binary, "--nested", "--wayland",
             std::string("--wayland-display=") + socketName},
            {{"MUTTER_DEBUG_DUMMY_MODE_SPECS", size()}, {"GSETTINGS_BACKEND", "memory"}},
            fromLog("Using public X11 display (:[0-9]+)")};
}

// The application it starts says which display Xwayland took.
Launch kwin(const Run &run) {
    writeFile(scratch / "session",
              "#!/bin/sh\necho \"$DISPLAY\" > " + (scratch / "display").string() + "\n");
    std::filesystem::permissions(scratch / "session", std::filesystem::perms::owner_all);
    std::ostringstream scaled;
    scaled << run.scale;
    return {{"dbus-run-session", "--", run.binary, "--x11-display", host.name, "--xwayland",
             "--socket", socketName, "--width", std::to_string(outputWidth), "--height",
             std::to_string(outputHeight), "--scale", scaled.str(), "--output-count",
             std::to_string(run.outputs), "--no-lockscreen", "--no-global-shortcuts",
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
    // Who it runs as: "self" for the suite's own user.
    std::string user;
    bool runsACopy;
    std::vector<double> scales;
};

const std::map<std::string, Launch (*)(const Run &)> launches = {
    {"weston", weston}, {"sway", sway}, {"mutter", mutter}, {"kwin", kwin}};

std::vector<Row> readRows() {
    std::vector<Row> rows;
    const std::map<std::string, Placement> placements = {{"first", Placement::firstOutput},
                                                         {"pointer", Placement::pointersOutput},
                                                         {"-", Placement::untried}};
    for (const std::string &line : tableRows(QUILLMERE_COMPOSITORS)) {
        std::istringstream words(line);
        Row row;
        std::string modifier;
        std::string binaryKind;
        std::string crossings;
        std::string placement;
        std::string scales;
        if (!(words >> row.compositor.name >> row.binary >> row.package >> modifier >>
              row.compositor.resizeButton >> row.user >> binaryKind >> crossings >> placement >>
              scales) ||
            !launches.count(row.compositor.name) || !placements.count(placement) ||
            (binaryKind != "installed" && binaryKind != "copy") ||
            (crossings != "crossings" && crossings != "none")) {
            throw std::runtime_error(
                "a row of " + std::string(QUILLMERE_COMPOSITORS) +
                " that the suite cannot read, or with no launch function: " + line);
        }
        row.compositor.modifier = XStringToKeysym(modifier.c_str());
        if (row.compositor.modifier == NoSymbol) {
            throw std::runtime_error("no such key in " + line);
        }
        row.runsACopy = binaryKind == "copy";
        row.compositor.reportsDesktopCrossings = crossings == "crossings";
        row.compositor.onTwoOutputs = placements.at(placement);
        row.compositor.scale = 1;
        std::istringstream list(scales == "-" ? "" : scales);
        for (std::string item; std::getline(list, item, ',');) {
            row.scales.push_back(std::stod(item));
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

std::vector<Compositor> scaledCompositors() {
    std::vector<Compositor> all;
    for (const Row &row : rows()) {
        for (const double scale : row.scales) {
            all.push_back(row.compositor);
            all.back().scale = scale;
        }
    }
    return all;
}

// A compositor may lose the race for a display number to a server that
// another test starts meanwhile; it is tried again.
bool start(const Compositor &compositor, int outputs, std::string &log) {
    const Row &row = rowOf(compositor.name);
    for (const std::string &binary : {row.binary, std::string("Xwayland")}) {
        if (onPath(binary).empty()) {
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

// The command run as the row's user: its scratch folders are made theirs.
std::vector<std::string> asRowsUser(const Row &row, std::vector<std::string> command) {
    if (row.user == "self") {
        return command;
    }
    const passwd *user = getpwnam(row.user.c_str());
    if (user == nullptr) {
        throw std::runtime_error("no user " + row.user + " to run " + row.compositor.name);
    }
    for (const std::filesystem::path &folder : {scratch, scratch / "runtime"}) {
        chown(folder.c_str(), user->pw_uid, user->pw_gid);
    }
    command.insert(command.begin(), {"setpriv", "--reuid=" + std::to_string(user->pw_uid),
                                     "--regid=" + std::to_string(user->pw_gid), "--clear-groups"});
    return command;
}

// The binary as the row says to run it, installed or copied.
std::string binaryToRun(const Row &row) {
    const std::string installed = onPath(row.binary);
    if (!row.runsACopy) {
        return installed;
    }
    std::filesystem::copy_file(installed, scratch / row.binary);
    return (scratch / row.binary).string();
}

bool startOnce(const Compositor &compositor, int outputs, std::string &log) {
    char folder[] = "/tmp/quillmere-wayland-XXXXXX";
    scratch = mkdtemp(folder);
    scale = compositor.scale;
    std::filesystem::create_directory(scratch / "runtime");
    std::filesystem::permissions(scratch / "runtime", std::filesystem::perms::owner_all);
    host = virtualScreen::startServer(onHost(outputs * outputWidth) + hostMargin,
                                      onHost(outputHeight) + hostMargin);
    hostDisplay = host.name.empty() ? nullptr : XOpenDisplay(host.name.c_str());
    if (hostDisplay == nullptr) {
        log = "no host Xvfb";
        return false;
    }
    const Row &row = rowOf(compositor.name);
    Launch launch = launches.at(compositor.name)({outputs, compositor.scale, binaryToRun(row)});
    launch.command = asRowsUser(row, launch.command);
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
    // Each output's window on the host is its size at the scale asked for:
    // a compositor that ignored the scale is not tried at it.
    const std::vector<Window> windows = outputWindows();
    for (const Window window : windows) {
        XWindowAttributes attributes;
        XGetWindowAttributes(hostDisplay, window, &attributes);
        if (attributes.width != onHost(outputWidth) || attributes.height != onHost(outputHeight)) {
            log += "an output's window is " + std::to_string(attributes.width) + " x " +
                   std::to_string(attributes.height) + " on the host, not at scale " +
                   std::to_string(scale) + "\n";
            return false;
        }
    }
    // Side by side on the host, as on a desk.
    for (size_t output = 0; output < windows.size(); ++output) {
        XMoveWindow(hostDisplay, windows[output], onHost(static_cast<double>(output) * outputWidth),
                    0);
    }
    XSync(hostDisplay, False);
    screenUser::sendInputThrough(hostDisplay, scale);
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
    const int hostX = onHost(output * outputWidth + x);
    XTestFakeMotionEvent(hostDisplay, -1, hostX, onHost(outputHeight) + hostMargin / 2,
                         CurrentTime);
    XTestFakeMotionEvent(hostDisplay, -1, hostX, onHost(y), CurrentTime);
    XSync(hostDisplay, False);
}

} // namespace compositor
