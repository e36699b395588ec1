// Endings from outside: signals, a reader gone, the manager's close, a lost
// server, no display, and what the command line holds.

#include <gmock/gmock.h>

#include "harness/on_screen.h"
#include "harness/virtual_screen.h"
#include "harness/wait_status.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

class EndedBySignal : public OnScreen, public testing::WithParamInterface<int> {};

TEST_P(EndedBySignal, EndsWithTheSignalsStatusAndTheFileHoldsEveryFinishedLine) {
    start(Console::file);
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    screenUser::typeKey(XK_a);
    readThrough("ASCII code is 97.\n" + subWindow1Drawn);
    readUpToMarker();
    // A wheel click leaves the label alone on a line that is not finished, so
    // it is not written out.
    screenUser::click(Button4);

    kill(program->pid(), GetParam());
    ASSERT_THAT(program->waitForExit(), KilledBy(GetParam()));
    EXPECT_EQ(readToEnd(), "");
    EXPECT_EQ(program->fileContents(), transcript);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// Whoever read the report gone, the next line the program writes raises
// SIGPIPE, as for any program on a pipe.
using ReaderGone = OnScreen;

TEST_F(ReaderGone, TheNextLineEndsTheProgramWithSigpipe) {
    start(Console::pipe);
    program->stopReading();
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    EXPECT_THAT(program->waitForExit(), KilledBy(SIGPIPE));
}

using Closed = OnScreen;

TEST_F(Closed, ByTheWindowManagerEndsWithStatusZeroAndTheReportComplete) {
    start(Console::pipe);
    screenUser::movePointerInto(windows.subWindow2, 10, 10);
    screenUser::typeKey(XK_b);
    readThrough("ASCII code is 98.\n" + subWindow2Drawn);
    screenUser::closeFromWindowManager(windows.main);
    EXPECT_THAT(program->waitForExit(), ExitedWith(0));
    EXPECT_EQ(readToEnd(), "");
}

TEST(LostServer, EndsTheProgramWithinSecondsAndKeepsTheReport) {
    const virtualScreen::Server own = virtualScreen::startServer();
    ASSERT_FALSE(own.name.empty());
    RunningProgram program(Console::file, {"-display", own.name});
    const std::optional<std::string> sizes =
        program.readThrough(mainSizeLine(startUpMainWindow.width, startUpMainWindow.height));
    ASSERT_TRUE(sizes.has_value()) << program.errors();

    virtualScreen::stopServer(own, SIGKILL);
    const std::optional<int> status = program.waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "still running five seconds after its X server died";
    // Lost while reading, the toolkit says so and exits; lost while writing
    // to the server, the write raises SIGPIPE, as for any Unix program whose
    // reader has gone.
    EXPECT_THAT(status, testing::AnyOf(KilledBy(SIGPIPE), ExitedWith(3)));
    if (testing::Value(status, ExitedWith(testing::_))) {
        EXPECT_NE(program.errors(), "");
    }
    // What it had reported is kept, and whatever came after, as whole lines.
    const std::string report = program.fileContents();
    EXPECT_THAT(report, testing::StartsWith(*sizes));
    EXPECT_THAT(report, testing::EndsWith("\n"));
}

// A failure of the toolkit's: it says why, and the program ends with a status
// of its own, not Escape's 1, with nothing on its output.
struct ToolkitFailure {
    const char *name;
    std::vector<std::string> arguments;
    DisplayVariable display;
    const char *says;
};

void PrintTo(const ToolkitFailure &failure, std::ostream *out) { *out << failure.name; }

class Failing : public testing::TestWithParam<ToolkitFailure> {};

TEST_P(Failing, TheToolkitSaysWhyAndTheProgramEndsWithThreeAndNothingOnItsOutput) {
    RunningProgram program(Console::pipe, GetParam().arguments, GetParam().display);
    EXPECT_THAT(program.waitForExit(), ExitedWith(3));
    EXPECT_EQ(program.readToEnd(), "");
    EXPECT_THAT(program.errors(), testing::HasSubstr(GetParam().says));
}

std::string failureName(const testing::TestParamInfo<ToolkitFailure> &info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Unreachable, Failing,
    testing::Values(ToolkitFailure{"Unset", {}, DisplayVariable::unset, "failed to open display"},
                    ToolkitFailure{"Missing",
                                   {"-display", ":65000"},
                                   DisplayVariable::inherited,
                                   "failed to open display"},
                    ToolkitFailure{"Garbage",
                                   {"-display", "no such:display"},
                                   DisplayVariable::inherited,
                                   "failed to open display"}),
    failureName);

// An option of the toolkit's it cannot carry out.
INSTANTIATE_TEST_SUITE_P(
    Refused, Failing,
    testing::Values(ToolkitFailure{"GeometryWithoutSettings",
                                   {"-geometry"},
                                   DisplayVariable::inherited,
                                   "-geometry parameter must be followed by window geometry"},
                    // The X server has no indirect GLX.
                    ToolkitFailure{"Indirect",
                                   {"-indirect"},
                                   DisplayVariable::inherited,
                                   "Unable to create OpenGL"}),
    failureName);

class CommandLine : public OnScreen,
                    public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(CommandLine, TheToolkitsOptionsAndAnyOthersLeaveTheProgramAsItIs) {
    start(Console::terminal, GetParam());
    EXPECT_EQ(screenUser::geometry(windows.main), startUpMainWindow);
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    screenUser::typeKey(XK_a);
    EXPECT_EQ(readThrough(subWindow1Drawn),
              enteredLine + keyLines(expectedWindows[1].label, 'a') + subWindow1Drawn);
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLine,
                         testing::Values(std::vector<std::string>{"-sync"},
                                         std::vector<std::string>{"-direct"},
                                         std::vector<std::string>{"-gldebug"},
                                         // With no window manager, nothing iconifies.
                                         std::vector<std::string>{"-iconic"},
                                         std::vector<std::string>{"--verbose", "notes.txt"}),
                         [](const testing::TestParamInfo<std::vector<std::string>> &info) {
                             return std::to_string(info.index);
                         });

} // namespace
