// X's crossings against the stand-in's X server: the core and XInput2
// pairing, the watched-window filter, grabs, two master pointers, crossings
// read before the watch began, and a toolkit built without XInput2.

#include <GL/freeglut.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "expected_report.h"
#include "input/pointer.h"
#include "platform/crossings.h"
#include "platform/main_window.h"
#include "stand_in/xlib_stand_in.h"

// After Google Test, whose names its None and Bool macros would break.
#include <X11/X.h>
#include <X11/extensions/XI2.h>

namespace {

// The main window is current, as the toolkit makes it for its entry handler.
// Each test ends with the pointer reported outside and no crossing kept.
class Crossings : public standIn::Recording {
  protected:
    void SetUp() override {
        Recording::SetUp();
        glutSetWindow(standIn::mainWindowId);
        standIn::setToolkitAsksForInputCrossings(!toolkitWithoutInput);
        keepMainWindow();
    }

    void TearDown() override {
        standIn::readCrossing({false, NotifyNonlinear, NotifyNormal, toolkitWithoutInput});
        dispatch(GLUT_LEFT);
        Recording::TearDown();
    }

    // A toolkit built without XInput2 gets the main window's XInput2
    // crossings alone from the room.
    bool toolkitWithoutInput = false;

    // The toolkit dispatches the oldest event and calls the entry handler
    // for it: for a core crossing, and for an XInput2 one through the core
    // crossing it makes of it.
    static std::string dispatch(int state) {
        standIn::dispatchEvent();
        mainEntry(state);
        return standIn::takeOutput();
    }

    static std::string dispatch(const standIn::ServerCrossing &crossing) {
        return dispatch(crossing.entered ? GLUT_ENTERED : GLUT_LEFT);
    }

    // The XInput2 requests and the prints of reading and dispatching the
    // main window's crossing.
    static std::vector<std::string> traceOfDelivering(const standIn::ServerCrossing &crossing) {
        standIn::readCrossing(crossing);
        standIn::dispatchEvent();
        mainEntry(crossing.entered ? GLUT_ENTERED : GLUT_LEFT);
        std::vector<std::string> trace = standIn::takeTrace();
        std::erase_if(trace, [](const std::string &entry) {
            return !entry.starts_with("XI") && entry != enteredLine && entry != leftLine;
        });
        return trace;
    }

    // The X server sends the crossing and the toolkit reads and dispatches
    // it, calling the entry handler only for the main window's: the
    // subwindows have none.
    static std::string deliver(const standIn::ServerCrossing &crossing) {
        standIn::readCrossing(crossing);
        if (crossing.window != standIn::mainWindowId) {
            standIn::dispatchEvent();
            return standIn::takeOutput();
        }
        return dispatch(crossing);
    }
};

struct ReportedCrossing {
    standIn::ServerCrossing crossing;
    std::string printed;
};

// Watched from the start, as start-up does.
class Entry : public Crossings {
  protected:
    void SetUp() override {
        Crossings::SetUp();
        watchCrossings(mainEntry);
        standIn::takeTrace();
    }

    // Rows delivered in order, each with what it prints.
    static void expectReports(const std::vector<ReportedCrossing> &rows) {
        for (const ReportedCrossing &reported : rows) {
            const standIn::ServerCrossing &crossing = reported.crossing;
            SCOPED_TRACE(testing::Message()
                         << (crossing.xinput ? "XInput2 " : "core ")
                         << (crossing.entered ? "entered" : "left") << " window " << crossing.window
                         << ", detail " << crossing.detail << ", pointer " << crossing.pointer);
            EXPECT_EQ(deliver(crossing), reported.printed);
        }
    }
};

const std::string &entered = enteredLine;
const std::string &left = leftLine;

// The main window is 306 x 395; a grab's crossing lies where the pointer was.
// clang-format off
TEST_F(Entry, EachCrossingOfTheOuterBorderIsReportedOnceFromItsOwnEvent) {
    expectReports({
        // Into the frame: the core crossing, then the XInput2 one.
        {{true, NotifyNonlinear, NotifyNormal}, entered},
        {{true, NotifyNonlinear, NotifyNormal, true}, ""},
        // Onto a subwindow and back to the frame, in either kind.
        {{false, NotifyInferior, NotifyNormal}, ""},
        {{false, NotifyInferior, NotifyNormal, true}, ""},
        {{true, NotifyInferior, NotifyNormal, true}, ""},
        {{true, NotifyInferior, NotifyNormal}, ""},
        // Out across the border.
        {{false, NotifyNonlinear, NotifyNormal}, left},
        {{false, NotifyNonlinear, NotifyNormal, true}, ""},
        // A drag from a subwindow back in and out again, the button held:
        // the XInput2 crossings alone.
        {{true, NotifyVirtual, NotifyNormal, true, 3, 100}, entered},
        {{false, NotifyVirtual, NotifyNormal, true, -19, 100}, left},
        // Let go outside, then back in past a grab ending there.
        {{false, NotifyAncestor, NotifyUngrab, false, -19, 100}, ""},
        {{true, NotifyNonlinear, NotifyUngrab, false, 305, 394}, entered},
        // A window manager's focusing click grabs and lets go inside.
        {{false, NotifyAncestor, NotifyGrab, true, 0, 0}, ""},
        {{true, NotifyAncestor, NotifyUngrab}, ""},
        {{false, NotifyAncestor, XINotifyPassiveGrab, true, 100, 200}, ""},
        {{true, NotifyAncestor, XINotifyPassiveUngrab, true, 100, 200}, ""},
        // A grab taking the pointer as it lies just outside the window.
        {{false, NotifyNonlinear, NotifyGrab, false, 306, 10}, left},
        {{true, NotifyNonlinear, NotifyUngrab, false, 10, 395}, ""},
        {{true, NotifyNonlinear, NotifyUngrab, true, 10, -1}, ""},
    });
}
// clang-format on

// A flick, or a program stopped for a long while: every crossing is read
// before the first is dispatched, and each is reported in its turn, however
// many there are.
TEST_F(Entry, CrossingsReadAheadAreReportedEachWhenItIsDispatched) {
    constexpr int trips = 5000;
    for (int trip = 0; trip < trips; ++trip) {
        for (const bool in : {true, false}) {
            standIn::readCrossing({in, NotifyNonlinear, NotifyNormal});
            standIn::readCrossing({in, NotifyNonlinear, NotifyNormal, true});
        }
    }
    std::string report;
    for (int trip = 0; trip < trips; ++trip) {
        for (const int state : {GLUT_ENTERED, GLUT_ENTERED, GLUT_LEFT, GLUT_LEFT}) {
            report += dispatch(state);
        }
    }
    std::string expected;
    for (int trip = 0; trip < trips; ++trip) {
        expected += entered + left;
    }
    EXPECT_EQ(report, expected);
}

// A crossing the X server has sent by the time an earlier one is dispatched
// is reported at its own turn, not before the events between them.
TEST_F(Entry, ACrossingSentMeanwhileWaitsForItsTurn) {
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal});
    standIn::sendCrossing({false, NotifyNonlinear, NotifyNormal});
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
    standIn::readSent();
    EXPECT_EQ(dispatch(GLUT_LEFT), left);
}

// The window appearing under the pointer brings crossings of both kinds that
// the toolkit's connection may read before the crossings are watched, and
// the watch's own look at the queue may read more: each is kept once.
TEST_F(Crossings, ThoseReadOrSentBeforeTheWatchBeganAreKeptOnce) {
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal});
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal, true});
    standIn::sendCrossing({false, NotifyVirtual, NotifyNormal});
    standIn::sendCrossing({false, NotifyVirtual, NotifyNormal, true});
    watchCrossings(mainEntry);
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal, true});
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
    EXPECT_EQ(dispatch(GLUT_ENTERED), "");
    EXPECT_EQ(dispatch(GLUT_LEFT), left);
    EXPECT_EQ(dispatch(GLUT_LEFT), "");
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
}

// The X server tells each window of its own crossings; the main window's
// report takes none of its subwindows'.
// clang-format off
TEST_F(Entry, CrossingsOfASubwindowAreNotReportedForTheMainWindow) {
    using standIn::subWindow1Id;
    using standIn::subWindow2Id;
    expectReports({
        // Into the frame from outside.
        {{true, NotifyNonlinear, NotifyNormal, false, 2, 10}, entered},
        // Onto subwindow 1 and back to the frame, and onto it again.
        {{false, NotifyInferior, NotifyNormal, false, 30, 30}, ""},
        {{true, NotifyAncestor, NotifyNormal, false, 5, 5, subWindow1Id}, ""},
        {{false, NotifyAncestor, NotifyNormal, false, -5, 5, subWindow1Id}, ""},
        {{true, NotifyInferior, NotifyNormal, false, 20, 30}, ""},
        {{false, NotifyInferior, NotifyNormal, false, 30, 30}, ""},
        {{true, NotifyAncestor, NotifyNormal, false, 5, 5, subWindow1Id}, ""},
        // Straight on to subwindow 2: the main window, between them, hears nothing.
        {{false, NotifyNonlinear, NotifyNormal, false, 15, 300, subWindow1Id}, ""},
        {{true, NotifyNonlinear, NotifyNormal, false, 15, 15, subWindow2Id}, ""},
        // Back to the frame, out, and in again.
        {{false, NotifyAncestor, NotifyNormal, false, -5, 15, subWindow2Id}, ""},
        {{true, NotifyInferior, NotifyNormal, false, 20, 330}, ""},
        {{false, NotifyNonlinear, NotifyNormal, false, -1, 330}, left},
        {{true, NotifyNonlinear, NotifyNormal, false, 2, 330}, entered},
    });
}

// With a second master pointer the X server sends core crossings for the
// first pointer in and the last out, and XInput2 ones for each pointer.
TEST_F(Entry, OfTwoPointersTheFirstInAndTheLastOutAreReported) {
    const int first = standIn::firstMasterPointer;
    const int second = standIn::secondMasterPointer;
    expectReports({
        {{true, NotifyNonlinear, NotifyNormal}, entered},
        {{true, NotifyNonlinear, NotifyNormal, true, 10, 10, standIn::mainWindowId, first}, ""},
        {{true, NotifyNonlinear, NotifyNormal, true, 10, 10, standIn::mainWindowId, second}, ""},
        {{false, NotifyNonlinear, NotifyNormal, true, -1, 10, standIn::mainWindowId, first}, ""},
        {{true, NotifyNonlinear, NotifyNormal, true, 10, 10, standIn::mainWindowId, first}, ""},
        {{false, NotifyNonlinear, NotifyNormal, true, -1, 10, standIn::mainWindowId, second}, ""},
        {{false, NotifyNonlinear, NotifyNormal}, left},
        {{false, NotifyNonlinear, NotifyNormal, true, -1, 10, standIn::mainWindowId, first}, ""},
        // A drag with the second pointer alone, out and back: XInput2 only.
        {{true, NotifyNonlinear, NotifyNormal}, entered},
        {{true, NotifyNonlinear, NotifyNormal, true, 10, 10, standIn::mainWindowId, second}, ""},
        {{false, NotifyVirtual, NotifyNormal, true, -1, 10, standIn::mainWindowId, second}, left},
        {{true, NotifyVirtual, NotifyNormal, true, 10, 10, standIn::mainWindowId, second}, entered},
        {{false, NotifyNonlinear, NotifyNormal}, left},
        {{false, NotifyNonlinear, NotifyNormal, true, -1, 10, standIn::mainWindowId, second}, ""},
    });
}
// clang-format on

// A call the toolkit never made leaves a crossing kept without its turn; the
// next crossing's call takes its own again, not the one left over.
TEST_F(Entry, APairingThatSlippedIsRightAgainAtTheNextCrossing) {
    const standIn::ServerCrossing in = {true, NotifyVirtual, NotifyNormal, true};
    const standIn::ServerCrossing out = {false, NotifyVirtual, NotifyNormal, true, -1, 10};
    EXPECT_EQ(deliver(in), entered);
    standIn::readCrossing(out);
    standIn::dispatchEvent();
    // The way out went unreported, so the way back in says nothing; from
    // then on each crossing is its own line.
    EXPECT_EQ(deliver(in), "");
    for (int trip = 0; trip < 3; ++trip) {
        EXPECT_EQ(deliver(out), left);
        EXPECT_EQ(deliver(in), entered);
    }
}

// The toolkit's XInput2 build asks for the XInput2 crossings itself.
TEST_F(Crossings, TheRoomAsksForNoneWhereTheToolkitAsksItself) {
    watchCrossings(mainEntry);
    const std::vector<std::string> trace = standIn::takeTrace();
    EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](const std::string &call) {
        return call.starts_with("XISelectEvents");
    }));
}

// Watched from the start with a toolkit built without XInput2, which asks for
// no XInput2 crossing: the room does, and the toolkit gets each of the main
// window's as the core crossing its XInput2 build makes of one.
class EntryWithoutInput : public Crossings {
  protected:
    EntryWithoutInput() { toolkitWithoutInput = true; }

    void SetUp() override {
        Crossings::SetUp();
        watchCrossings(mainEntry);
    }

    static std::string queuedCrossing(const char *type, int x, int y) {
        return std::string(type) + " of " + std::to_string(standIn::mainWindowId) + " at " +
               std::to_string(x) + ", " + std::to_string(y) + "\n";
    }
};

TEST_F(EntryWithoutInput, TheRoomAsksForTheXInput2CrossingsOfEveryPointer) {
    const std::vector<std::string> trace = standIn::takeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(),
                        "XISelectEvents(" + std::to_string(standIn::mainWindowId) +
                            ", crossings of all master pointers)"),
              trace.end());
}

TEST_F(EntryWithoutInput, EachXInput2CrossingTakesTheCoreOnesPlace) {
    // Into the frame: the core crossing is left out.
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal});
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal, true, 3, 7});
    EXPECT_EQ(standIn::queuedForTheToolkit(), queuedCrossing("EnterNotify", 3, 7));
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
    // A drag from a subwindow out and back, the button held: the X server
    // sends the main window XInput2 crossings alone.
    standIn::readCrossing({false, NotifyVirtual, NotifyNormal, true, -19, 100});
    EXPECT_EQ(standIn::queuedForTheToolkit(), queuedCrossing("LeaveNotify", -19, 100));
    EXPECT_EQ(dispatch(GLUT_LEFT), left);
    standIn::readCrossing({true, NotifyVirtual, NotifyNormal, true, 3, 100});
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
    // A subwindow's own XInput2 crossing stays as it came.
    standIn::readCrossing({true, NotifyAncestor, NotifyNormal, true, 5, 5, standIn::subWindow1Id});
    EXPECT_EQ(standIn::queuedForTheToolkit(), "XInput2\n");
    standIn::dispatchEvent();
    // A second pointer in, then out under its grab of a button held on the
    // frame: its core crossing, sent whatever the first pointer does, is
    // left out with the rest, and the first pointer is still in.
    const int second = standIn::secondMasterPointer;
    standIn::readCrossing(
        {true, NotifyNonlinear, NotifyNormal, true, 9, 9, standIn::mainWindowId, second});
    EXPECT_EQ(dispatch(GLUT_ENTERED), "");
    standIn::readCrossing({false, NotifyNonlinear, NotifyNormal, false, 9, -1});
    standIn::readCrossing(
        {false, NotifyNonlinear, NotifyNormal, true, 9, -1, standIn::mainWindowId, second});
    EXPECT_EQ(standIn::queuedForTheToolkit(), queuedCrossing("LeaveNotify", 9, -1));
    EXPECT_EQ(dispatch(GLUT_LEFT), "");
}

// A core crossing the X server sent before the room's request has no
// XInput2 one to take its place: the toolkit gets it as it came.
// The main window appears around two pointers before the room has asked for
// the XInput2 crossings: the core crossing says some are in, and the X
// server is asked which, so that one going out leaves the other in.
TEST_F(EntryWithoutInput, PointersInsideBeforeTheRoomAskedAreEachKnownInside) {
    const int first = standIn::firstMasterPointer;
    const int second = standIn::secondMasterPointer;
    standIn::setMasterPointers({first, second});
    standIn::placePointer(first, 10, 10);
    standIn::placePointer(second, 200, 10);
    EXPECT_EQ(deliver({true, NotifyNonlinear, NotifyNormal, false, 10, 10, standIn::mainWindowId,
                       first, true}),
              entered);
    EXPECT_EQ(deliver({false, NotifyNonlinear, NotifyNormal, true, 200, -1, standIn::mainWindowId,
                       second}),
              "");
    EXPECT_EQ(
        deliver({false, NotifyNonlinear, NotifyNormal, true, -1, 10, standIn::mainWindowId, first}),
        left);
}

TEST_F(EntryWithoutInput, ACoreCrossingSentBeforeTheRoomAskedStays) {
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal, false, 10, 10,
                           standIn::mainWindowId, standIn::firstMasterPointer, true});
    EXPECT_EQ(standIn::queuedForTheToolkit(), queuedCrossing("EnterNotify", 10, 10));
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
}

// Another program takes the pointer inside, and it moves on under the grab:
// the X server tells the main window of the grab's leave alone, and the room
// follows the pointer by its raw motion until it crosses again.
TEST_F(Entry, APointerAnotherProgramTakesInsideIsFollowedUntilItCrossesAgain) {
    const int first = standIn::firstMasterPointer;
    EXPECT_EQ(deliver({true, NotifyNonlinear, NotifyNormal, true}), entered);
    standIn::placePointer(first, 10, 10);
    EXPECT_EQ(traceOfDelivering({false, NotifyNonlinear, NotifyGrab, true, 10, 10}),
              std::vector<std::string>{"XISelectEvents(0, raw motion of all master pointers)"});
    // A move within, then out, then in and out again, each looked at once
    // the toolkit runs its timers.
    const std::vector<std::pair<int, std::string>> moves = {
        {100, ""}, {-10, left}, {10, entered}, {-10, left}};
    for (const auto &[x, printed] : moves) {
        SCOPED_TRACE(testing::Message() << "to " << x << ", 10");
        standIn::placePointer(first, x, 10);
        standIn::readRawMotion();
        standIn::readRawMotion();
        ASSERT_EQ(standIn::queuedForTheToolkit(), "XInput2\nXInput2\n");
        standIn::dispatchEvent();
        standIn::dispatchEvent();
        standIn::runTimers();
        EXPECT_EQ(standIn::takeOutput(), printed);
    }
    // Let go outside, the pointer comes in again as ever: the following
    // ends, and the room asks for no more raw motion.
    standIn::placePointer(first, 10, 10);
    EXPECT_EQ(traceOfDelivering({true, NotifyNonlinear, NotifyNormal, true}),
              (std::vector<std::string>{"XISelectEvents(0, nothing)", entered}));
    standIn::readRawMotion();
    EXPECT_EQ(standIn::queuedForTheToolkit(), "");
}

// The pointer may move out under the grab before the X server has the
// room's request for its raw motion, and stop there: the look the room
// queues as the following starts finds it out all the same.
TEST_F(Entry, APointerTakenAndMovedOutBeforeItsRawMotionIsAskedForIsFoundOut) {
    EXPECT_EQ(deliver({true, NotifyNonlinear, NotifyNormal, true}), entered);
    standIn::placePointer(standIn::firstMasterPointer, -10, 10);
    EXPECT_EQ(deliver({false, NotifyNonlinear, NotifyGrab, true, 10, 10}), "");
    standIn::runTimers();
    EXPECT_EQ(standIn::takeOutput(), left);
}

// The user removes the followed pointer, as `xinput remove-master` does: it
// is no longer inside, and the X server, which would refuse it, is not asked
// where it is.
TEST_F(Entry, AFollowedPointerRemovedIsOutAndAskedOfNoMore) {
    const int second = standIn::secondMasterPointer;
    standIn::setMasterPointers({standIn::firstMasterPointer, second});
    EXPECT_EQ(
        deliver({true, NotifyNonlinear, NotifyNormal, true, 10, 10, standIn::mainWindowId, second}),
        entered);
    EXPECT_EQ(
        deliver({false, NotifyNonlinear, NotifyGrab, true, 10, 10, standIn::mainWindowId, second}),
        "");
    standIn::setMasterPointers({standIn::firstMasterPointer});
    standIn::readRawMotion();
    standIn::dispatchEvent();
    standIn::runTimers();
    const std::vector<std::string> trace = standIn::takeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), leftLine), 1) << testing::PrintToString(trace);
    EXPECT_EQ(
        std::count(trace.begin(), trace.end(), "XIQueryPointer(" + std::to_string(second) + ")"),
        0);
}

// A window manager's focusing click takes the pointer inside and gives it
// back inside: followed for that moment alone, with nothing to report.
TEST_F(Entry, AFocusingClickIsFollowedUntilItEnds) {
    EXPECT_EQ(deliver({true, NotifyNonlinear, NotifyNormal}), entered);
    EXPECT_EQ(traceOfDelivering({false, NotifyAncestor, NotifyGrab, false, 10, 10}),
              (std::vector<std::string>{"XIGetClientPointer()",
                                        "XISelectEvents(0, raw motion of all master pointers)"}));
    EXPECT_EQ(traceOfDelivering({true, NotifyAncestor, NotifyUngrab, false, 10, 10}),
              std::vector<std::string>{"XISelectEvents(0, nothing)"});
}

// The room's converters go on top of Xlib's once, however often the main
// window is kept: each event is converted and queued once, by Xlib's own.
TEST_F(Entry, KeptAgainTheRoomsConvertersNeverCallThemselves) {
    keepMainWindow();
    watchCrossings(mainEntry);
    standIn::readCrossing({true, NotifyNonlinear, NotifyNormal});
    EXPECT_EQ(standIn::queuedForTheToolkit(),
              "EnterNotify of " + std::to_string(standIn::mainWindowId) + " at 10, 10\n");
    EXPECT_EQ(dispatch(GLUT_ENTERED), entered);
}

} // namespace
