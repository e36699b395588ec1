// The stand-in for src/platform/: every call recorded, the monitors and the
// crossings as a test sets them.

#include "stand_in/platform_stand_in.h"

#include <deque>

#include "platform/connection.h"
#include "platform/console.h"
#include "platform/drawing_size.h"
#include "platform/failures.h"
#include "platform/minimum_size.h"

namespace standIn {
namespace {

Monitors reported;
struct KeptCrossing {
    bool entered;
    Crossing crossing;
};
std::deque<KeptCrossing> kept;
void (*entry)(int) = nullptr;

} // namespace

void resetWindowSystem() {
    reported = Monitors{};
    kept.clear();
    entry = nullptr;
}

void reportMonitors(const Monitors &monitors) { reported = monitors; }

void keepCrossing(bool entered, const Crossing &crossing) { kept.push_back({entered, crossing}); }

void (*watchedEntry())(int) { return entry; }

} // namespace standIn

using namespace standIn;

void openClosedStandardDescriptors() { record("openClosedStandardDescriptors()"); }
void writeReportAsItHappens() { record("writeReportAsItHappens()"); }

void holdWindowSystem(int argc, char **) { record("holdWindowSystem(%d)", argc); }
void releaseWindowSystem() { record("releaseWindowSystem()"); }

Monitors lookUpMonitors() {
    record("lookUpMonitors()");
    return reported;
}

void refreshDrawingSize() { record("refreshDrawingSize()"); }

void keepMainWindow() { record("keepMainWindow()"); }

void announceMinimumSize(int width, int height) {
    record("announceMinimumSize(%d, %d)", width, height);
}

void watchCrossings(void (*handler)(int)) {
    record("watchCrossings()");
    entry = handler;
}

// The oldest kept crossing for a call of this kind; older ones for calls of
// the other kind, which never came, are dropped.
std::optional<Crossing> takeCrossing(bool entered) {
    while (!kept.empty()) {
        const KeptCrossing oldest = kept.front();
        kept.pop_front();
        if (oldest.entered == entered) {
            return oldest.crossing;
        }
    }
    return std::nullopt;
}

void endOnWindowSystemFailures(int (*)()) { record("endOnWindowSystemFailures()"); }
void endWhenDestroyed(void (*)()) { record("endWhenDestroyed()"); }
