#pragma once

// A recording stand-in for the toolkit and GL: the handlers link against it
// in place of freeglut and libGL, and every call they make is recorded in
// order, between the texts they print.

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

// The X server's own master pointer, and a second one a user added.
inline constexpr int firstMasterPointer = 2;
inline constexpr int secondMasterPointer = 10;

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

// The RandR version the X server answers with: 1.6 unless set.
void setRandrVersion(int major, int minor);

// Where the window system finds the pointer: inside the current window or not.
void setPointerInside(bool inside);

// A crossing of a window, the main one unless set, as the X server reports
// it: a core EnterNotify or LeaveNotify, or the XInput2 XI_Enter or
// XI_Leave, with its detail and mode (the two kinds number them alike), where
// the pointer was, in the window's own pixels, and for XInput2 the master
// pointer that crossed.
struct ServerCrossing {
    bool entered;
    int detail;
    int mode;
    bool xinput = false;
    int x = 10;
    int y = 10;
    int window = mainWindowId;
    int pointer = firstMasterPointer;
};

// The X server sends the crossing; it waits unread on the wire until the
// toolkit's connection reads, as it does whenever it scans its queue.
void sendCrossing(const ServerCrossing &crossing);

// The toolkit's connection reads everything sent, into its queue.
void readSent();

// The X server sends the crossing and the toolkit's connection reads it into
// its queue at once, through the converters of its kind.
void readCrossing(const ServerCrossing &crossing);

// The toolkit takes the oldest event off its queue, to dispatch it.
void dispatchEvent();

// The monitors the window system reports, none unless set, and where on the
// screen the pointer is; each is named for its number after `names`.
void setMonitors(std::vector<Rect> monitors, int pointerX, int pointerY, std::string names = "DP-");

// The heads Xinerama reports; none, and Xinerama not active, unless set.
void setXineramaHeads(std::vector<Rect> heads);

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
    FILE *console_ = nullptr;
    testing::TestPartResultArray failures_;
    std::unique_ptr<testing::ScopedFakeTestPartResultReporter> reporter_;
};

} // namespace standIn
