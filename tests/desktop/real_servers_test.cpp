// The real program on X servers that most users run or that report their
// screens otherwise: Xorg with its dummy driver, and Xephyr with two
// Xinerama heads and one RandR monitor.

#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "harness/on_screen.h"
#include "harness/virtual_screen.h"
#include "harness/wait_status.h"

#include <X11/keysym.h>

namespace {

// The main window centred on an area of the screen, as the program asks for
// it, the half pixel dropped.
Rect centredOn(const Rect &area) {
    return {area.x + (area.width - startUpMainWindow.width) / 2,
            area.y + (area.height - startUpMainWindow.height) / 2, startUpMainWindow.width,
            startUpMainWindow.height};
}

// Xorg as root, without a terminal, on a dummy screen of 1920 x 1080.
class OnXorg : public OnScreen {
  protected:
    static constexpr Rect screen = {0, 0, 1920, 1080};

    void SetUp() override {
        if (getuid() != 0) {
            GTEST_SKIP() << "Xorg with the dummy driver runs only as root here";
        }
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmere-xorg-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "xorg.conf") << R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AllowEmptyInput" "true"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5-1000
    VertRefresh 5-200
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1920x1080"
        Virtual 1920 1080
    EndSubSection
EndSection
)";
        ASSERT_TRUE(virtualScreen::useInstead(virtualScreen::startServer(
            {"Xorg", "-config", (folder_ / "xorg.conf").string(), "-logfile",
             (folder_ / "xorg.log").string(), "-noreset", "-nolisten", "tcp"})))
            << "Xorg did not start; is xserver-xorg-video-dummy installed? See "
            << (folder_ / "xorg.log").string();
        OnScreen::SetUp();
    }

    void TearDown() override {
        program.reset();
        std::filesystem::remove_all(folder_);
    }

  private:
    std::filesystem::path folder_;
};

TEST_F(OnXorg, StartsCentredWithTheExactReport) {
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), centredOn(screen));
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
    EXPECT_EQ(startUpReport + readUpToMarker(), startUpLines());
}

TEST_F(OnXorg, AClickAKeyOutAndBackInAndEscapeAreReportedExactly) {
    start(Console::pipe);
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    EXPECT_EQ(readUpToMarker(), enteredLine);
    screenUser::click(Button1);
    EXPECT_EQ(readUpToMarker(), clickLines(expectedWindows[1].label, Button1));
    screenUser::typeKey(XK_a);
    EXPECT_EQ(readThrough(subWindow1Drawn),
              keyLines(expectedWindows[1].label, 'a') + subWindow1Drawn);
    screenUser::movePointerInto(windows.main, -10, 10);
    screenUser::movePointerInto(windows.subWindow2, 10, 10);
    EXPECT_EQ(readUpToMarker(), leftLine + enteredLine);
    screenUser::typeKey(XK_Escape);
    EXPECT_THAT(program->waitForExit(), ExitedWith(2));
    EXPECT_EQ(readToEnd(), keyLines(expectedWindows[2].label, '\x1b'));
}

// Xephyr's two screens side by side: Xinerama reports a head each, RandR one
// monitor, the first.
class OnXephyr : public OnScreen {
  protected:
    static constexpr Rect secondHead = {800, 0, 800, 600};

    void SetUp() override {
        // Its host dies with the test process, after the suite has let go of
        // Xephyr.
        const virtualScreen::Server host = virtualScreen::startServer(1700, 700);
        ASSERT_FALSE(host.name.empty());
        ASSERT_TRUE(virtualScreen::useInstead(virtualScreen::startServer(
            {"env", "DISPLAY=" + host.name, "Xephyr", "-screen", "800x600", "-screen", "800x600",
             "+xinerama", "-nolisten", "tcp", "-noreset"})))
            << "Xephyr did not start; is xserver-xephyr installed?";
        OnScreen::SetUp();
    }

    void TearDown() override { program.reset(); }
};

TEST_F(OnXephyr, TheWindowOpensCentredOnTheXineramaHeadThatHoldsThePointer) {
    screenUser::warpPointerTo(secondHead.x + secondHead.width - 1,
                              secondHead.y + secondHead.height - 1);
    start();
    EXPECT_EQ(screenUser::geometry(windows.main), centredOn(secondHead));
}

} // namespace
