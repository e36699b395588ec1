#pragma once

// A program the suite starts beside the one under test, such as a window
// manager or a compositor, in a process group of its own, so that ending it
// ends everything it started.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "harness/patience.h"

namespace processGroup {

// Starts `command` with these variables added to its environment, its output
// appended to the file `log`, or dropped where `log` is empty: output of
// ours, held open by something outliving the test, would hold up whoever
// reads the suite's. The group's first process dies with the test process.
pid_t start(std::vector<std::string> command, const std::string &log = {},
            const std::map<std::string, std::string> &environment = {});

// In a child: runs `command` in its place with these variables added to its
// environment, or ends with 127 where it cannot.
[[noreturn]] void execute(std::vector<std::string> command,
                          const std::map<std::string, std::string> &environment);

// Whether the group's first process has ended.
bool ended(pid_t group);

// Ends the whole group, forcibly where it has not ended `grace` after it was
// asked.
void stop(pid_t group, std::chrono::milliseconds grace = patience());

} // namespace processGroup
