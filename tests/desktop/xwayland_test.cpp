#include "harness/on_screen.h"

#include <stdlib.h>

#include <filesystem>
#include <regex>

#include "harness/virtual_screen.h"

namespace {

// Weston's headless compositor with its X server, Xwayland, in place of the
// suite's Xvfb. Xwayland here has no seat and crashes on XTEST input, so
// nothing here touches the pointer or the keys.
class UnderXwayland : public OnScreen {
  protected:
    void SetUp() override {
        char runtime[] = "/tmp/quillmere-xdg-XXXXXX";
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtime_ = runtime;
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        const std::string socket = "quillmere-" + std::to_string(getpid());
        weston_ = std::make_unique<RunningProgram>(
            "weston", Console::pipe,
            std::vector<std::string>{"--backend=headless-backend.so", "--xwayland",
                                     "--socket=" + socket});
        const std::string display = waitForDisplay();
        ASSERT_FALSE(display.empty()) << "weston named no X display: " << log_;
        ASSERT_TRUE(virtualScreen::useInstead({-1, display})) << log_;
    }

    // The connection goes before its server does.
    void TearDown() override {
        program.reset();
        virtualScreen::stopUsing();
        weston_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(runtime_, ignored);
    }

  private:
    // Weston says which display its X server listens on once it does.
    std::string waitForDisplay() {
        const std::regex listening("xserver listening on display (:[0-9]+)");
        std::smatch found;
        waitUntil([&] {
            log_ += weston_->errors();
            return std::regex_search(log_, found, listening) ||
                   weston_->waitForExit(std::chrono::milliseconds(0));
        });
        return found.empty() ? "" : found[1].str();
    }

    std::unique_ptr<RunningProgram> weston_;
    std::string log_;
    std::string runtime_;
};

TEST_F(UnderXwayland, StartsWithTheExactReportAndTheStartUpLayout) {
    start();
    EXPECT_EQ(startUpReport.substr(0, startUpReport.find(subWindow2Drawn) + subWindow2Drawn.size()),
              "Subwindow 2: Width: 256, Height: 64, Viewport Side: 64.\n"
              "Subwindow 1: Width: 256, Height: 256, Viewport Side: 256.\n"
              "Main Window: Width: 306, Height: 395.\n" +
                  mainDrawn + subWindow1Drawn + subWindow2Drawn);
    const Rect main = screenUser::geometry(windows.main);
    EXPECT_EQ(main.width, startUpMainWindow.width);
    EXPECT_EQ(main.height, startUpMainWindow.height);
    EXPECT_EQ(screenUser::geometry(windows.subWindow1), startUpSubWindow1);
    EXPECT_EQ(screenUser::geometry(windows.subWindow2), startUpSubWindow2);
}

} // namespace
