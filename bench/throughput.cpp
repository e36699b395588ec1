// The drag events a reporter keeps up with, rate by rate, and flat out.

#include "throughput.h"

#include <iostream>
#include <stdexcept>

#include "harness/patience.h"

namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr double slowestRate = 4000;
constexpr double rateStep = 1.5;
constexpr Seconds stepLength = 200ms;
constexpr auto lagAllowed = 5ms;
// Fewer than the positions that differ each from every other.
constexpr double mostMotionsAStep = 20000;

enum class Step { keptUp, fellBehind, notOffered };

void awaitOrThrow(Reporter &reporter, int event) {
    if (!reporter.awaitReportOf(event, Clock::now() + patience())) {
        throw std::runtime_error("no report of motion " + std::to_string(event) + " by " +
                                 reporter.name);
    }
}

// Whether the program's report of the step's last motion comes within the
// lag allowed, and so kept up; either way the report is read before the next
// step. Where the benchmark itself could not send at the rate, the program
// is not judged.
Step keepsUpAt(Reporter &reporter, double rate) {
    const int motions = static_cast<int>(rate * stepLength.count());
    const auto start = Clock::now();
    int last = 0;
    for (int sent = 0; sent < motions; ++sent) {
        const auto due = start + std::chrono::duration_cast<Clock::duration>(Seconds(sent / rate));
        while (Clock::now() < due) {
            reporter.readWhatCame();
        }
        last = reporter.sendMotion();
        reporter.flush();
    }
    const auto flushed = Clock::now();
    if (!reporter.awaitReportOf(last, flushed + lagAllowed)) {
        awaitOrThrow(reporter, last);
        return Step::fellBehind;
    }
    if (flushed - start > stepLength + lagAllowed) {
        std::cerr << "the benchmark could not send " << rate << " motions a second to "
                  << reporter.name << "\n";
        return Step::notOffered;
    }
    return Step::keptUp;
}

} // namespace

const double fastestRateOffered = [] {
    double rate = slowestRate;
    while (rate * rateStep * stepLength.count() <= mostMotionsAStep) {
        rate *= rateStep;
    }
    return rate;
}();

double keptUpWith(Reporter &reporter) {
    double keptUp = 0;
    for (double rate = slowestRate;
         rate <= fastestRateOffered && keepsUpAt(reporter, rate) == Step::keptUp;
         rate *= rateStep) {
        keptUp = rate;
    }
    return keptUp;
}

double flatOut(Reporter &reporter, int count) {
    const auto start = Clock::now();
    int last = 0;
    for (int sent = 1; sent <= count; ++sent) {
        last = reporter.sendMotion();
        if (sent % 100 == 0) {
            reporter.flush();
            reporter.readWhatCame();
        }
    }
    reporter.flush();
    awaitOrThrow(reporter, last);
    return count / Seconds(Clock::now() - start).count();
}
