// How long a drag motion takes to be reported, motion by motion, each reporter
// in turn.

#include "latency.h"

#include <stdexcept>

#include "harness/patience.h"

namespace {

// The motion's flush is where the span starts: nothing else of the
// harness's, no round trip and no query, is inside it.
double timeMotion(Reporter &reporter) {
    const int event = reporter.sendMotion();
    reporter.flush();
    const auto flushed = Clock::now();
    if (!reporter.awaitReportOf(event, Clock::now() + patience())) {
        throw std::runtime_error("no report of motion " + std::to_string(event) + " by " +
                                 reporter.name);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - flushed).count();
}

} // namespace

std::vector<std::vector<double>> reportLatencies(const std::vector<Reporter *> &reporters,
                                                 int count) {
    std::vector<std::vector<double>> latencies(reporters.size());
    for (int event = 0; event < count; ++event) {
        for (size_t turn = 0; turn < reporters.size(); ++turn) {
            const size_t which = (static_cast<size_t>(event) + turn) % reporters.size();
            latencies[which].push_back(timeMotion(*reporters[which]));
        }
    }
    return latencies;
}
