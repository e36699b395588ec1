// The fixture that runs a case under each window manager.

#include "desktop/on_desktop.h"

void OnDesktop::SetUp() {
    // A failed start returns here, so the base set-up and the test body are skipped, but Google
    // Test still calls TearDown.
    ASSERT_TRUE(windowManager::start(GetParam())) << GetParam().name << " did not start";
    OnScreen::SetUp();
}

void OnDesktop::TearDown() {
    // The program goes first, while its manager is still running.
    program.reset();
    windowManager::stop();
}

void OnDesktop::startManaged(Console console) {
    launch(console);
    EXPECT_EQ(awaitRestingLayout(), "");
    startUpReport = transcript + readPastBarrier();
}

std::string managerName(const testing::TestParamInfo<windowManager::Manager> &info) {
    return info.param.name;
}
