// The suite's one patience, and the waits that use it.

#include "harness/patience.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

std::chrono::milliseconds patience() {
    const char *scale = std::getenv("QUILLMERE_TIMEOUT_SCALE");
    // A scale of "3" gives thirty seconds; atoi makes 0 of a word, which max raises to 1, so the
    // wait is never under ten.
    return std::chrono::milliseconds(10000) * (scale ? std::max(1, std::atoi(scale)) : 1);
}

std::chrono::milliseconds aTry() { return patience() / 10; }

bool waitUntil(const std::function<bool()> &fact, std::chrono::steady_clock::time_point deadline) {
    // The fact is looked at before the clock, so even a deadline already past gets one look.
    while (!fact()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool waitUntil(const std::function<bool()> &fact) {
    return waitUntil(fact, std::chrono::steady_clock::now() + patience());
}

std::string eventually(const std::function<std::string()> &check) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    std::string complaint = check();
    // The deadline is tested only between checks: a slow check can overrun it, and its verdict
    // still counts.
    while (!complaint.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        complaint = check();
    }
    return complaint;
}
