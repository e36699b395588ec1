// A second master pointer, added and driven through its XTEST devices.

#include "harness/second_pointer.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "harness/virtual_screen.h"

namespace {

Display *display() { return virtualScreen::connection(); }

// The X server builds its device names from this one, so the constructor looks up "second pointer"
// for the master and "second XTEST pointer" for the device that drives it.
constexpr const char *name = "second";

// The device of that name, -1 where there is none.
int deviceNamed(const std::string &wanted) {
    int count = 0;
    XIDeviceInfo *devices = XIQueryDevice(display(), XIAllDevices, &count);
    int found = -1;
    for (int device = 0; device < count; ++device) {
        if (wanted == devices[device].name) {
            found = devices[device].deviceid;
        }
    }
    XIFreeDeviceInfo(devices);
    return found;
}

} // namespace

SecondPointer::SecondPointer() {
    int opcode;
    int event;
    int error;
    int major = 2;
    int minor = 2;
    // XIQueryVersion replaces major and minor with what the server supports: 2.2 gives 202 and
    // passes, 2.0 gives 200 and returns early, leaving master_ at -1 and device_ null so that the
    // destructor has nothing to undo.
    if (!XQueryExtension(display(), "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display(), &major, &minor) != Success || major * 100 + minor < 202) {
        return;
    }
    XIAddMasterInfo add{};
    add.type = XIAddMaster;
    add.name = const_cast<char *>(name);
    add.send_core = True;
    add.enable = True;
    XIChangeHierarchy(display(), reinterpret_cast<XIAnyHierarchyChangeInfo *>(&add), 1);
    XSync(display(), False);
    master_ = deviceNamed(std::string(name) + " pointer");
    const int xtest = deviceNamed(std::string(name) + " XTEST pointer");
    if (master_ < 0 || xtest < 0) {
        throw std::runtime_error("the X server made no second master pointer with XTEST devices");
    }
    // Input is faked on the XTEST slave, while master_ is kept for asking where the pointer is and
    // for removing it.
    device_ = XOpenDevice(display(), static_cast<XID>(xtest));
}

SecondPointer::~SecondPointer() {
    if (device_ != nullptr) {
        XCloseDevice(display(), device_);
    }
    if (master_ >= 0) {
        XIRemoveMasterInfo remove{};
        remove.type = XIRemoveMaster;
        remove.deviceid = master_;
        remove.return_mode = XIFloating;
        XIChangeHierarchy(display(), reinterpret_cast<XIAnyHierarchyChangeInfo *>(&remove), 1);
        XSync(display(), False);
    }
}

// Needs available() to be true, as do the button methods.
void SecondPointer::moveTo(int rootX, int rootY) {
    int axes[] = {rootX, rootY};
    // False makes the axes absolute: two values from axis 0, x then y.
    XTestFakeDeviceMotionEvent(display(), device_, False, 0, axes, 2, CurrentTime);
    XSync(display(), False);
    Window root;
    Window child;
    double x;
    double y;
    double windowX;
    double windowY;
    XIButtonState buttons;
    XIModifierState modifiers;
    XIGroupState group;
    // Asks about this master by its id, since a core pointer query names no device.
    XIQueryPointer(display(), master_, DefaultRootWindow(display()), &root, &child, &x, &y,
                   &windowX, &windowY, &buttons, &modifiers, &group);
    // Xlib allocates the mask for the caller; freeing it before the check keeps the throw from
    // leaking it.
    std::free(buttons.mask);
    if (static_cast<int>(x) != rootX || static_cast<int>(y) != rootY) {
        throw std::runtime_error("the second pointer did not come to (" + std::to_string(rootX) +
                                 ", " + std::to_string(rootY) + ")");
    }
}

void SecondPointer::pressButton(unsigned int button) {
    // No axes are passed, so the press lands wherever the pointer already is.
    XTestFakeDeviceButtonEvent(display(), device_, button, True, nullptr, 0, CurrentTime);
    XSync(display(), False);
}

void SecondPointer::releaseButton(unsigned int button) {
    XTestFakeDeviceButtonEvent(display(), device_, button, False, nullptr, 0, CurrentTime);
    XSync(display(), False);
}
