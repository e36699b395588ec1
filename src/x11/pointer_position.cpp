// Where the X server has the pointers.

#include "x11/pointer_position.h"

#include <cmath>
#include <cstdlib>

#include "x11/main_window.h"

#include <X11/extensions/XInput2.h>

// Asks the X server afresh on each call and keeps nothing in between. The core query works on
// whichever connection and window it is given, while the XInput2 ones go through mainWindow().
// Numbers from masterPointers() or clientPointer() are what placeOfPointer() takes.
bool pointerIn(Display *display, Window window, int &x, int &y) {
    Window root;
    Window child;
    int rootX;
    int rootY;
    unsigned int buttons;
    return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons);
}

PointerPlace placeOfPointer(int pointer) {
    const MainWindow &main = mainWindow();
    Window root;
    Window child;
    double rootX = 0;
    double rootY = 0;
    double x = 0;
    double y = 0;
    XIButtonState buttons{};
    XIModifierState modifiers{};
    XIGroupState group{};
    const bool sameScreen = XIQueryPointer(main.display, pointer, main.window, &root, &child,
                                           &rootX, &rootY, &x, &y, &buttons, &modifiers, &group);
    // Xlib allocates the button mask and leaves it to the caller; it starts null, so freeing is
    // harmless where none came.
    free(buttons.mask);
    // Floored, as a cast alone rounds towards zero: -0.4 must become -1, outside, not 0, inside.
    const PointerPlace place{false, static_cast<int>(std::floor(x)),
                             static_cast<int>(std::floor(y))};
    int windowX;
    int windowY;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border;
    unsigned int depth;
    if (!sameScreen || !XGetGeometry(main.display, main.window, &root, &windowX, &windowY, &width,
                                     &height, &border, &depth)) {
        return place;
    }
    // Only coordinates are compared, so subwindows count as inside; at width 200, 199 is in and
    // 200 out.
    return {place.x >= 0 && place.y >= 0 && place.x < static_cast<int>(width) &&
                place.y < static_cast<int>(height),
            place.x, place.y};
}

std::vector<int> masterPointers() {
    int count = 0;
    XIDeviceInfo *devices = XIQueryDevice(mainWindow().display, XIAllMasterDevices, &count);
    std::vector<int> pointers;
    for (int index = 0; index < count; ++index) {
        // The query returns master keyboards too.
        if (devices[index].use == XIMasterPointer) {
            pointers.push_back(devices[index].deviceid);
        }
    }
    XIFreeDeviceInfo(devices);
    return pointers;
}

int clientPointer() {
    int pointer = 0;
    // None stands for the asking connection itself.
    XIGetClientPointer(mainWindow().display, None, &pointer);
    return pointer;
}
