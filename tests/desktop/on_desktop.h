#pragma once

// Google Test before Xlib, whose None and Bool macros break it.
#include "harness/on_screen.h"

#include "harness/window_manager.h"

// Each test runs the program under a real window manager, which it starts
// on its own private X server and ends with it.
class OnDesktop : public OnScreen, public testing::WithParamInterface<windowManager::Manager> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program, waits until the manager has placed it and its
    // layout rests, and reads past a barrier: the manager may have resized
    // and repainted it on the way, and nothing after the barrier is that.
    void startManaged(Console console = Console::terminal);

    bool tiling() const { return GetParam().tiling; }
};

std::string managerName(const testing::TestParamInfo<windowManager::Manager> &info);
