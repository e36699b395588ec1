// Wine prefixes for the Windows program, and its windows on the X server.

#include "harness/wine.h"

#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "harness/patience.h"
#include "harness/process_group.h"
#include "harness/screen_user.h"
#include "harness/virtual_screen.h"

namespace wine {
namespace {

namespace fs = std::filesystem;

// Gives the test process one Wine prefix of its own and finds the Windows program's windows in the
// X tree. The first use of environment() or endPrograms() builds the prefix: the template is made
// under a file lock if it is missing, then linked into a temporary directory named after the
// process id. A static object owns that directory and removes it at exit. findWindows() polls the
// private X server until one pass over the tree finds all three windows.
const fs::path templatePrefix = QUILLMERE_WINE_TEMPLATE;
// Wine rewrites these in place, so each prefix has copies, not links.
const char *const registryFiles[] = {"system.reg", "user.reg", "userdef.reg"};

// An override with nothing after "=" disables the DLLs named, which keeps Wine from offering to
// install Mono and Gecko.
std::map<std::string, std::string> quietly(const fs::path &prefix) {
    return {{"WINEPREFIX", prefix.string()},
            {"WINEDEBUG", "-all"},
            {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
}

// Runs a Wine tool to its end, with no display: it needs none.
void runToEnd(const std::vector<std::string> &command, const fs::path &prefix) {
    std::map<std::string, std::string> variables = quietly(prefix);
    variables["DISPLAY"] = "";
    const pid_t group = processGroup::start(command, {}, variables);
    // Neither a timeout nor a failed tool is reported; makeTemplate() looks for user.reg to learn
    // how it went. The stop after it ends whatever is left of the group.
    waitUntil([group] { return processGroup::ended(group); },
              std::chrono::steady_clock::now() + 12 * patience());
    processGroup::stop(group);
}

// Made once, whichever process comes first, the others waiting on the lock.
void makeTemplate() {
    fs::create_directories(templatePrefix.parent_path());
    // The lock file lies beside the template, so it can be taken before the template exists.
    const int lock = open((templatePrefix.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    flock(lock, LOCK_EX);
    // Looked up only with the lock held: a process that waited finds the template made and skips
    // the work.
    if (!fs::exists(templatePrefix / "user.reg")) {
        runToEnd({"wineboot", "-i"}, templatePrefix);
        // Waits for the prefix's wineserver to end, as it writes the registry files that are
        // copied later.
        runToEnd({"wineserver", "-w"}, templatePrefix);
    }
    flock(lock, LOCK_UN);
    close(lock);
    if (!fs::exists(templatePrefix / "user.reg")) {
        throw std::runtime_error("wineboot made no prefix in " + templatePrefix.string() +
                                 "; is wine installed (packages wine64 wine)?");
    }
}

// Removed, with all that runs in it, when the test process ends.
class OwnPrefix {
  public:
    OwnPrefix()
        : path_(fs::temp_directory_path() / ("quillmere-wine-" + std::to_string(getpid()))) {
        makeTemplate();
        // An earlier process with the same id may have left its directory behind.
        fs::remove_all(path_);
        // Symbolic links stay links: a prefix's drives are such links, and following z: would copy
        // the whole file system.
        fs::copy(templatePrefix, path_,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links |
                     fs::copy_options::copy_symlinks);
        for (const char *file : registryFiles) {
            // The linked name goes first: copy_file refuses an existing target, and removing a
            // link leaves the template's file as it was.
            fs::remove(path_ / file);
            fs::copy_file(templatePrefix / file, path_ / file);
        }
    }
    ~OwnPrefix() {
        // Programs are ended before their files go. The error_code overload keeps a failed removal
        // from throwing out of the destructor.
        runToEnd({"wineserver", "-k"}, path_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    OwnPrefix(const OwnPrefix &) = delete;
    OwnPrefix &operator=(const OwnPrefix &) = delete;
    const fs::path &path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path &ownPrefix() {
    // Built on the first call and destroyed at normal process exit.
    static const OwnPrefix prefix;
    return prefix.path();
}

std::vector<Window> children(Display *display, Window window) {
    Window root;
    Window parent;
    Window *list = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    // A window that has gone since its parent listed it fails here and counts as childless.
    if (XQueryTree(display, window, &root, &parent, &list, &count)) {
        found.assign(list, list + count);
        XFree(list);
    }
    return found;
}

bool sized(const Rect &area, const Rect &wanted) {
    return area.width == wanted.width && area.height == wanted.height;
}

} // namespace

std::map<std::string, std::string> environment() { return quietly(ownPrefix()); }

void endPrograms() { runToEnd({"wineserver", "-k"}, ownPrefix()); }

namespace {

// Looks through the whole tree: under a window manager the main window is
// in its frame.
void lookThrough(Display *display, Window window, const Rect &subWindow1, const Rect &subWindow2,
                 Windows &found) {
    for (const Window child : children(display, window)) {
        char *name = nullptr;
        // Only the main window has to be shown; the subwindows are taken by size alone.
        if (XFetchName(display, child, &name) && name != nullptr &&
            std::string(name) == "Quillmere" && screenUser::isShown(child)) {
            found.main = child;
        }
        XFree(name);
        const Rect area = screenUser::geometry(child);
        // The two sizes must differ: a window that fits both is taken as subWindow1, and
        // subWindow2 would stay 0.
        if (sized(area, subWindow1)) {
            found.subWindow1 = child;
        } else if (sized(area, subWindow2)) {
            found.subWindow2 = child;
        }
        lookThrough(display, child, subWindow1, subWindow2, found);
    }
}

} // namespace

std::chrono::milliseconds startPatience() { return patience() * 3; }

Windows findWindows(const Rect &subWindow1, const Rect &subWindow2) {
    Display *display = virtualScreen::connection();
    Windows found{};
    const bool shown = waitUntil(
        [&] {
            // Each pass starts from nothing, so a window that has gone since the last one is not
            // kept.
            found = {};
            virtualScreen::ignoringErrors([&] {
                lookThrough(display, DefaultRootWindow(display), subWindow1, subWindow2, found);
            });
            return found.main != 0 && found.subWindow1 != 0 && found.subWindow2 != 0;
        },
        std::chrono::steady_clock::now() + startPatience());
    if (!shown) {
        throw std::runtime_error("the Windows program's three windows did not show");
    }
    return found;
}

} // namespace wine
