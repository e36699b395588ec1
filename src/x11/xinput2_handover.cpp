// The main window's XInput2 crossings handed to a toolkit built without
// XInput2 as core crossings.

#include "x11/xinput2_handover.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "x11/event_reading.h"
#include "x11/main_window.h"

#include <X11/extensions/XInput2.h>

// Last: Xlib's internal header, for NextRequest's fields, defines min and max.
#include <X11/Xlibint.h>

namespace {

struct Handover {
    // The toolkit asks for no XInput2 crossing of the main window.
    bool wanted = false;
    // The number of the request that asked for the crossings, by which the X
    // server numbers the events sent since; 0, which numbers no request,
    // while the switch is off.
    unsigned long fromRequest = 0;
};
Handover handover;

constexpr bool disjoint(std::size_t first, std::size_t firstSize, std::size_t second,
                        std::size_t secondSize) {
    return first + firstSize <= second || second + secondSize <= first;
}

// Once the room's converter returns, Xlib numbers the cookie in place, over
// the core crossing made of it: over none of the fields the toolkit reads.
constexpr std::size_t cookieNumber = offsetof(XGenericEventCookie, cookie);
static_assert(disjoint(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, type),
                       sizeof(int)) &&
              disjoint(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, window),
                       sizeof(Window)) &&
              disjoint(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, x), sizeof(int)) &&
              disjoint(cookieNumber, sizeof(unsigned), offsetof(XCrossingEvent, y), sizeof(int)));

} // namespace

void checkToolkitAsksForXInput2Crossings() {
    handover = Handover{};
    if (xinputOpcode() < 0) {
        return;
    }
    int count = 0;
    XIEventMask *selected = XIGetSelectedEvents(mainWindow().display, mainWindow().window, &count);
    bool asked = false;
    for (int index = 0; index < count; ++index) {
        asked = asked || (selected[index].mask_len > XI_Enter / 8 &&
                          XIMaskIsSet(selected[index].mask, XI_Enter));
    }
    XFree(selected);
    handover.wanted = !asked;
}

void startXInput2Handover() {
    if (!handover.wanted || handover.fromRequest != 0) {
        return;
    }
    std::array<unsigned char, XIMaskLen(XI_Leave)> bits{};
    XISetMask(bits.data(), XI_Enter);
    XISetMask(bits.data(), XI_Leave);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
    handover.fromRequest = NextRequest(mainWindow().display);
    XISelectEvents(mainWindow().display, mainWindow().window, &mask, 1);
}

bool handingOverXInput2Crossings() { return handover.fromRequest != 0; }

// The X server sends the core crossings of a grabbed pointer whatever the
// other pointers do, so under the implicit grab of a button held on the main
// window itself a core crossing would speak for all pointers wrongly; the
// toolkit's XInput2 build, whose implicit grabs are XInput2 ones, is sent
// none of those.
bool replacedByXInput2Crossing(const XEvent &event) {
    return handingOverXInput2Crossings() && isCrossing(event) &&
           event.xany.serial >= handover.fromRequest &&
           event.xcrossing.window == mainWindow().window;
}

bool sentBeforeXInput2Crossings(const XEvent &event) {
    return handingOverXInput2Crossings() && event.xany.serial < handover.fromRequest;
}

void turnIntoCoreCrossing(XGenericEventCookie &cookie) {
    if (!handingOverXInput2Crossings() || cookie.extension != xinputOpcode() ||
        cookie.data == nullptr || (cookie.evtype != XI_Enter && cookie.evtype != XI_Leave)) {
        return;
    }
    const auto &crossing = *static_cast<const XIEnterEvent *>(cookie.data);
    if (crossing.event != mainWindow().window) {
        return;
    }
    XEvent core{};
    core.xcrossing = {
        .type = cookie.evtype == XI_Enter ? EnterNotify : LeaveNotify,
        .serial = cookie.serial,
        .send_event = cookie.send_event,
        .display = cookie.display,
        .window = crossing.event,
        .root = crossing.root,
        .subwindow = crossing.child,
        .time = crossing.time,
        .x = static_cast<int>(std::floor(crossing.event_x)),
        .y = static_cast<int>(std::floor(crossing.event_y)),
        .x_root = static_cast<int>(std::floor(crossing.root_x)),
        .y_root = static_cast<int>(std::floor(crossing.root_y)),
        .mode = crossing.mode,
        .detail = crossing.detail,
        .same_screen = crossing.same_screen,
        .focus = crossing.focus,
        // Buttons 1 to 5, bits 1 to 5 of XInput2's first byte.
        .state = static_cast<unsigned>(crossing.mods.effective) |
                 (crossing.buttons.mask_len > 0 ? (crossing.buttons.mask[0] & 0x3eU) << 7U : 0U)};
    XFree(cookie.data);
    std::memcpy(static_cast<void *>(&cookie), &core, sizeof core);
}
