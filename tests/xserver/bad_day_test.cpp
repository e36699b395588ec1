// A user's bad day: closed or full standard output, a dead manager's
// leftovers, another client's meddling, two displays named.

#include <gmock/gmock.h>

#include "harness/on_screen.h"
#include "harness/painting_check.h"
#include "harness/patience.h"
#include "harness/virtual_screen.h"
#include "harness/wait_status.h"
#include "harness/window_manager.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace {

class BadDay : public OnScreen {
  protected:
    void launchWith(ProgramOptions options) {
        program = std::make_unique<RunningProgram>(RunningProgram::quillmere, Console::pipe,
                                                   std::move(options));
        windows = screenUser::findWindows();
    }

    void pressEscapeInMain() {
        screenUser::movePointerInto(windows.main, 10, 10);
        screenUser::typeKey(XK_Escape);
    }
};

void destroy(Window window) {
    XDestroyWindow(virtualScreen::connection(), window);
    XSync(virtualScreen::connection(), False);
}

// Closed, the descriptor would be taken by the toolkit's X connection and the
// report written into the X protocol stream.
class ClosedDescriptor : public BadDay, public testing::WithParamInterface<int> {};

TEST_P(ClosedDescriptor, TheWindowWorksAndEscapeEndsWithOne) {
    launchWith({.closedDescriptors = {GetParam()}});
    pressEscapeInMain();
    EXPECT_THAT(program->waitForExit(), ExitedWith(1));
}

std::string descriptorName(const testing::TestParamInfo<int> &info) {
    const char *const names[] = {"Input", "Output", "Errors"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Standard, ClosedDescriptor,
                         testing::Values(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO),
                         descriptorName);

// A report that could not be written ends with a status of its own, whatever
// ended the program, and says so, after what ended it.
struct Ending {
    const char *name;
    void (*end)(const ProgramWindows &windows);
    // What standard error says of the ending itself, before the report's line.
    const char *said;
};

void PrintTo(const Ending &ending, std::ostream *out) { *out << ending.name; }

class FullOutput : public BadDay, public testing::WithParamInterface<Ending> {};

// With nothing to read, the picture of subwindow 2, drawn after its lines
// were tried, shows that start-up has tried to write the report: an ending
// before that would have found no write failed yet.
void awaitSubWindow2sPicture(const ProgramWindows &windows) {
    EXPECT_TRUE(waitUntil([&] {
        return checkPainting(screenUser::pixels(windows.subWindow2), startUpSubWindow2.width,
                             expectedWindows[2], centredSquare(startUpSubWindow2))
            .empty();
    }));
}

TEST_P(FullOutput, EndsWithFourAndSaysTheReportWasNotWritten) {
    launchWith({.standardOutput = "/dev/full"});
    awaitSubWindow2sPicture(windows);
    GetParam().end(windows);
    EXPECT_THAT(program->waitForExit(), ExitedWith(4));
    EXPECT_THAT(
        program->errors(),
        testing::ContainsRegex(std::string(GetParam().said) +
                               "(.|\n)*the report could not be written to standard output"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FullOutput,
    testing::Values(Ending{"Escape",
                           [](const ProgramWindows &windows) {
                               screenUser::movePointerInto(windows.main, 10, 10);
                               screenUser::typeKey(XK_Escape);
                           },
                           ""},
                    Ending{"Closed",
                           [](const ProgramWindows &windows) {
                               screenUser::closeFromWindowManager(windows.main);
                           },
                           ""},
                    // As xkill does: the X server closes the program's connection,
                    // and what it has not read yet is lost.
                    Ending{"Killed",
                           [](const ProgramWindows &windows) {
                               XKillClient(virtualScreen::connection(), windows.main);
                               XSync(virtualScreen::connection(), False);
                           },
                           "X connection to .* broken"},
                    Ending{"XError",
                           [](const ProgramWindows &windows) {
                               destroy(windows.subWindow2);
                               screenUser::resize(windows.main, 406, 495);
                           },
                           "X Error of failed request"},
                    Ending{"MainWindowDestroyed",
                           [](const ProgramWindows &windows) { destroy(windows.main); },
                           "the main window was destroyed by another program"}),
    [](const testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });

// A manager that died leaves its check window named on the root; the toolkit
// reads it at start-up.
class DeadManager : public BadDay {
  protected:
    void TearDown() override {
        Display *display = virtualScreen::connection();
        XDeleteProperty(display, DefaultRootWindow(display),
                        XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
        XSync(display, False);
    }
};

TEST_F(DeadManager, LeavesItsCheckWindowNamedAndTheProgramStartsAsOnABareServer) {
    Display *display = virtualScreen::connection();
    const Window root = DefaultRootWindow(display);
    const Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const long named = static_cast<long>(gone);
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                    XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(&named),
                    1);
    XDestroyWindow(display, gone);
    XSync(display, False);
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    EXPECT_THAT(startUpReport, testing::StartsWith("Subwindow 2: Width: 256, Height: 64"));
    // The stale name is gone, as a manager's death should have left it.
    EXPECT_TRUE(windowManager::property(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty());
}

// An X error ends the program at once: its finished lines written, the
// error's text on standard error, a status of its own.
TEST_F(BadDay, AnotherClientDestroyingASubwindowEndsTheProgramOnTheNextResize) {
    start(Console::file);
    destroy(windows.subWindow2);
    screenUser::resize(windows.main, 406, 495);
    EXPECT_THAT(program->waitForExit(), ExitedWith(3));
    EXPECT_THAT(program->errors(), testing::HasSubstr("X Error of failed request:"));
    // What it had reported is kept, and whatever came after, as whole lines:
    // the resize's label, left open by the error, is not written.
    const std::string report = program->fileContents();
    EXPECT_THAT(report, testing::StartsWith(transcript));
    EXPECT_THAT(report, testing::EndsWith("\n"));
}

// A subwindow gone leaves the main window and the other subwindow working;
// Escape and the manager's close then end with their own statuses, though
// the toolkit, tearing down its windows on the way out, finds the subwindow
// gone. The pointer stays outside until then.
struct LaterEnding {
    const char *name;
    void (*end)(const ProgramWindows &windows);
    int status;
};

void PrintTo(const LaterEnding &ending, std::ostream *out) { *out << ending.name; }

class SubwindowDestroyed : public BadDay,
                           public testing::WithParamInterface<std::tuple<int, bool, LaterEnding>> {
  protected:
    // Another program's key in the subwindow, which leaves it the toolkit's
    // current window, and the repaint it asks for, which the toolkit ends
    // with that window still current: the toolkit makes it current again
    // after repainting another. The repaint is over once its picture is back.
    void keyAndRepaint(Window subwindow, const ExpectedWindow &words) {
        const std::vector<std::uint32_t> picture = screenUser::pixels(subwindow);
        screenUser::paintOver(subwindow);
        screenUser::sendKey(subwindow, XK_a);
        readThrough(keyLines(words.label, 'a') + words.repaintLine);
        EXPECT_TRUE(waitUntil([&] { return screenUser::pixels(subwindow) == picture; }));
    }
};

TEST_P(SubwindowDestroyed, TheProgramGoesOnAndEndsWithTheEndingsOwnStatus) {
    const auto &[subwindow, keyFirst, ending] = GetParam();
    start(Console::file);
    const Window gone = subwindow == 1 ? windows.subWindow1 : windows.subWindow2;
    if (keyFirst) {
        keyAndRepaint(gone, expectedWindows[subwindow]);
    }
    destroy(gone);
    // The main window repaints where the subwindow was.
    EXPECT_THAT(withoutMarkers(readPastBarrier()), testing::StartsWith(mainDrawn));
    screenUser::movePointerInto(windows.main, 10, 10);
    screenUser::typeKey(XK_a);
    // The main window may repaint there once more first.
    EXPECT_THAT(readThrough(keyLines(expectedWindows[0].label, 'a')),
                testing::EndsWith(enteredLine + keyLines(expectedWindows[0].label, 'a')));
    ending.end(windows);
    EXPECT_THAT(program->waitForExit(), ExitedWith(ending.status));
    EXPECT_EQ(program->errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Each, SubwindowDestroyed,
    testing::Combine(
        testing::Values(1, 2), testing::Values(false, true),
        testing::Values(LaterEnding{"Escape",
                                    [](const ProgramWindows &) { screenUser::typeKey(XK_Escape); },
                                    1},
                        LaterEnding{"Closed",
                                    [](const ProgramWindows &windows) {
                                        screenUser::closeFromWindowManager(windows.main);
                                    },
                                    0})),
    [](const testing::TestParamInfo<std::tuple<int, bool, LaterEnding>> &info) {
        return "SubWindow" + std::to_string(std::get<0>(info.param)) +
               (std::get<1>(info.param) ? "AfterItsOwnKey" : "") + std::get<2>(info.param).name;
    });

// The toolkit would wait for ever with no window; the program ends as on an
// X error, saying why, its report whole.
TEST_F(BadDay, AnotherClientDestroyingTheMainWindowEndsTheProgram) {
    start(Console::file);
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    screenUser::typeKey(XK_a);
    EXPECT_EQ(readThrough(subWindow1Drawn),
              enteredLine + keyLines(expectedWindows[1].label, 'a') + subWindow1Drawn);
    destroy(windows.main);
    EXPECT_THAT(program->waitForExit(), ExitedWith(3));
    EXPECT_THAT(program->errors(),
                testing::HasSubstr("the main window was destroyed by another program\n"));
    EXPECT_EQ(readToEnd(), "");
    EXPECT_EQ(program->fileContents(), transcript);
}

// Start-up holds a connection of its own until the toolkit's is open, since
// a bare server left by its last client resets and turns the toolkit away:
// with one client slot free the display cannot be opened, with two it can.
TEST_F(BadDay, StartUpNeedsTwoFreeClientSlots) {
    const virtualScreen::Server limited =
        virtualScreen::startServer({"Xvfb", "-maxclients", "64", "-nolisten", "tcp"});
    ASSERT_FALSE(limited.name.empty());
    std::vector<Display *> others;
    while (Display *other = XOpenDisplay(limited.name.c_str())) {
        others.push_back(other);
    }
    ASSERT_GE(others.size(), 2u);
    for (const int free : {1, 2}) {
        SCOPED_TRACE(testing::Message() << free << " free");
        XCloseDisplay(others.back());
        others.pop_back();
        RunningProgram started(RunningProgram::quillmere, Console::pipe,
                               ProgramOptions{.arguments = {"-display", limited.name}});
        if (free == 1) {
            EXPECT_THAT(started.waitForExit(), ExitedWith(3));
            EXPECT_THAT(started.errors(), testing::HasSubstr("failed to open display"));
        } else {
            EXPECT_TRUE(started.readThrough(subWindow2Drawn).has_value()) << started.errors();
        }
    }
    for (Display *other : others) {
        XCloseDisplay(other);
    }
    virtualScreen::stopServer(limited);
}

// The toolkit opens the last display named, and the window is centred on it.
TEST_F(BadDay, TwoDisplaysNamedTheWindowIsCentredOnTheLast) {
    const virtualScreen::Server other = virtualScreen::startServer(800, 600);
    ASSERT_FALSE(other.name.empty());
    start(Console::terminal, {"-display", other.name, "-display", virtualScreen::name()});
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    program.reset();
    virtualScreen::stopServer(other);
}

} // namespace
