#pragma once

#include <ostream>

// A window's position, relative to its parent, and size, as the tests speak
// of them.
struct Rect {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Rect &) const = default;
};

inline void PrintTo(const Rect &rect, std::ostream *out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}
