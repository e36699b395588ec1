#include "harness/patience.h"

#include <algorithm>
#include <cstdlib>

std::chrono::milliseconds patience() {
    const char *scale = std::getenv("QUILLMERE_TIMEOUT_SCALE");
    return std::chrono::milliseconds(10000) * (scale ? std::max(1, std::atoi(scale)) : 1);
}
