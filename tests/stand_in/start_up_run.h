#pragma once

// Start-up run as main runs it, against whichever stand-ins are linked, from
// a layout nothing has touched, and where its calls come in the trace.

#include <algorithm>
#include <string>
#include <vector>

#include "layout/window_layout.h"
#include "stand_in/toolkit_stand_in.h"
#include "startup/startup.h"

namespace standIn {

class StartUpRun : public Recording {
  protected:
    void SetUp() override {
        Recording::SetUp();
        layout = WindowLayout{};
    }

    // Runs start-up with these words on the command line.
    static void runStartUp(std::vector<std::string> words) {
        std::vector<char *> argv;
        for (std::string &word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        startUp(&argc, argv.data());
    }

    // The main window placed at (x, y), and asked for there with `requested`.
    static void expectPlaced(float x, float y, const std::string &requested) {
        EXPECT_EQ(layout.mainWindowX, x);
        EXPECT_EQ(layout.mainWindowY, y);
        const std::vector<std::string> trace = takeTrace();
        EXPECT_NE(std::find(trace.begin(), trace.end(), requested), trace.end())
            << testing::PrintToString(trace);
    }

    // Where a call comes in the trace; the trace's end where it does not.
    static size_t placeOf(const std::vector<std::string> &trace, const std::string &call) {
        return static_cast<size_t>(std::find(trace.begin(), trace.end(), call) - trace.begin());
    }
};

} // namespace standIn
