#pragma once

// A hand's path over the main window, as the crossing tables on X and under
// Wine give it: each move, and what the report shows for it.

#include <ostream>
#include <string>
#include <vector>

struct Step {
    // From the main window's drawing area's top-left corner.
    int x;
    int y;
    // What moving the pointer there reports.
    std::string report;
    // Lets another program's grab of the pointer go where it is, rather
    // than moving it (on X).
    bool letGo = false;
};

inline Step letGoAt(int x, int y) { return {x, y, "", true}; }

struct CrossingPath {
    std::string name;
    std::vector<Step> steps;
};

inline void PrintTo(const CrossingPath &path, std::ostream *out) { *out << path.name; }
