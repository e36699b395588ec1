#pragma once

// How soon a drag is reported: quillmere's drag lines against xev's
// MotionNotify reports, both on a terminal.

#include <string>
#include <vector>

struct Latencies {
    std::vector<double> quillmere;
    std::vector<double> xev;
};

// Microseconds from the flush of each single XTEST motion, button 1 held,
// until the program's report of it has been read: `count` motions each. Each
// program has an Xvfb of its own, and they take turns motion by motion, so
// that the machine's drift weighs on both alike.
Latencies reportLatencies(const std::string &quillmere, int count);
