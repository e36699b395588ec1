// What a window's pixels must show, checked pixel by pixel.

#include "harness/painting_check.h"

#include <algorithm>
#include <sstream>

namespace {

// The right and bottom edges are outside: x 10 with width 4 holds 10 to 13.
bool inside(const Rect &rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

std::string at(int x, int y, std::uint32_t colour) {
    std::ostringstream complaint;
    // std::hex comes after the coordinates, so these stay decimal; the colour is not padded, so
    // 0x0000ff reads 0xff.
    complaint << "pixel (" << x << ", " << y << ") is 0x" << std::hex << colour;
    return complaint.str();
}

} // namespace

Rect centredSquare(const Rect &subWindow) {
    const int side = std::min(subWindow.width, subWindow.height);
    // Relative to the subwindow, whose own x and y are not used: 301 by 200 gives side 200 at (50,
    // 0), the odd pixel going to the right.
    return {(subWindow.width - side) / 2, (subWindow.height - side) / 2, side, side};
}

std::string checkPainting(const std::vector<std::uint32_t> &colours, int width,
                          const ExpectedWindow &expected, const Rect &inkArea) {
    int inked = 0;
    for (size_t pixel = 0; pixel < colours.size(); ++pixel) {
        const int x = static_cast<int>(pixel) % width;
        const int y = static_cast<int>(pixel) / width;
        if (colours[pixel] == expected.ink && inside(inkArea, x, y)) {
            ++inked;
        } else if (colours[pixel] != expected.background) {
            // Ink outside the area gets here too, unless ink and background are the same colour.
            return at(x, y, colours[pixel]);
        }
    }
    // A window left blank passes the loop above, so it is caught here.
    return inked > 0 ? "" : "no ink at all";
}

std::string checkFrame(const std::vector<std::uint32_t> &colours, int width, const Rect &top,
                       const Rect &bottom) {
    for (size_t pixel = 0; pixel < colours.size(); ++pixel) {
        const int x = static_cast<int>(pixel) % width;
        const int y = static_cast<int>(pixel) / width;
        if (!inside(top, x, y) && !inside(bottom, x, y) &&
            colours[pixel] != expectedWindows[0].background) {
            return "frame " + at(x, y, colours[pixel]);
        }
    }
    return "";
}
