#pragma once

// A recording stand-in for the toolkit and GL: the handlers link against it
// in place of freeglut and libGL, and every call they make is recorded in
// order, between the texts they print. Beneath it stands either the
// platform's stand-in (platform_stand_in.h), for the rooms above the window
// system, or X's (xlib_stand_in.h), for X's own room.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "rect.h"

namespace standIn {

struct SizeRequest {
    int window;
    int width;
    int height;
};

// The identifiers the stand-in hands out, in order of creation.
inline constexpr int mainWindowId = 1;
inline constexpr int subWindow1Id = 2;
inline constexpr int subWindow2Id = 3;

// Printed texts and calls since the last take, in order; a run of prints
// between two calls is one entry.
std::vector<std::string> takeTrace();

// Only the printed texts since the last take, run together; the calls between
// them are dropped.
std::string takeOutput();

// Size requests made since the last take, in order.
std::vector<SizeRequest> takeSizeRequests();

// Where a window was last placed and what size it was last asked for.
Rect requestedGeometry(int window);

void setScreenSize(int width, int height);

// Runs the timers set up to now, as the toolkit does once it has dispatched
// the events it read.
void runTimers();

// Records a call, as the stand-in does for its own: for the stand-ins
// beneath it.
__attribute__((format(printf, 1, 2))) void record(const char *format, ...);

// The toolkit's current window, by its identifier; 0 before any.
int currentWindowId();

// Puts the window system's stand-in back as a test starts: defined by the
// one linked.
void resetWindowSystem();

std::string describeHandler(const void *handler);

template <typename Handler> std::string registration(const char *registrar, Handler *handler) {
    return std::string(registrar) + "(" + describeHandler(reinterpret_cast<const void *>(handler)) +
           ")";
}

// Each test starts from the start-up layout with the windows created, the
// console captured and nothing recorded. Failures are held back until the
// console is restored, so that their reports do not land in the capture.
class Recording : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    testing::TestPartResultArray failures_;
    std::unique_ptr<testing::ScopedFakeTestPartResultReporter> reporter_;
};

} // namespace standIn
