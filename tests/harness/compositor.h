#pragma once

// Wayland compositors, each nested in a host Xvfb of its own with Xwayland
// as the private X server: XTEST sent to the host moves the compositor's
// seat, so the program gets real input through Xwayland, as under a Wayland
// desktop.

#include <X11/X.h>

#include <ostream>
#include <string>
#include <vector>

namespace compositor {

// Where a window that asks no position opens on two outputs.
enum class Placement { untried, firstOutput, pointersOutput };

struct Compositor {
    std::string name;
    // Its own resize: the window-action modifier held, and this button dragged.
    KeySym modifier;
    unsigned int resizeButton;
    // Whether its Xwayland reports the pointer going out onto the bare
    // desktop and coming back.
    bool reportsDesktopCrossings;
    Placement onTwoOutputs;
    // How many of the host's pixels make one of Xwayland's.
    double scale;
};

inline void PrintTo(const Compositor &compositor, std::ostream *out) {
    *out << compositor.name << " at " << compositor.scale;
}

// The compositors the suite runs under, installed or not, at scale 1.
std::vector<Compositor> compositors();

// Each at every other scale its row names.
std::vector<Compositor> scaledCompositors();

// The size of each output in Xwayland's pixels; their windows lie side by
// side on the host.
inline constexpr int outputWidth = 1366;
inline constexpr int outputHeight = 768;

// Starts a host Xvfb, the compositor in it with `outputs` outputs at its
// scale and Xwayland, and makes Xwayland the private server, with input
// going through the host; false, with the log in `log`, when it does not
// come up within the suite's patience or is not installed.
bool start(const Compositor &compositor, int outputs, std::string &log);

// Ends the compositor, its Xwayland and the host, and sends input to the
// private server again.
void stop();

// The pointer on the host, moved to (x, y) of the output `output`, counted
// from 0: the compositor's seat goes there.
void moveHostPointer(int output, int x, int y);

} // namespace compositor
