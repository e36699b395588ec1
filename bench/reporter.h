#pragma once

// A program that reports drags, on an X server of its own with button 1
// held in the place of quillmere's subwindow 1, for the benchmark's latency
// and throughput: quillmere, the plain-Xlib reference, or xev.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "harness/running_program.h"
#include "harness/virtual_screen.h"

using Clock = std::chrono::steady_clock;

class Reporter {
  public:
    // `binary` unused for xev. Throws where the program does not report the
    // press.
    Reporter(const std::string &name, const std::string &binary, Console console);
    ~Reporter();
    Reporter(const Reporter &) = delete;
    Reporter &operator=(const Reporter &) = delete;

    // Sends, unflushed, a motion to the next of the positions, which differ
    // each from every other of the 22,500 around it; returns its number.
    int sendMotion();
    void flush() { XFlush(display_); }

    // Reads what the program has reported without waiting, so that it never
    // waits on its output.
    void readWhatCame();
    // Reads until the program has reported the motion to the `event`th
    // position; false by `deadline`.
    bool awaitReportOf(int event, Clock::time_point deadline);

    const std::string name;

  private:
    bool holdButton();

    virtualScreen::Server server_{};
    Display *display_ = nullptr;
    std::unique_ptr<RunningProgram> program_;
    std::string pressed_;
    int motionsSent_ = 0;
    std::function<std::string(int dx, int dy)> reportOf_;
    // The end of what has been read, where the report looked for next may
    // have begun.
    std::string tail_;
};
