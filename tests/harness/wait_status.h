#pragma once

// Matchers for what RunningProgram::waitForExit returns: nothing while the
// program still runs, its wait status once it has ended.

#include <gmock/gmock.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <optional>
#include <string>

inline std::string describeWaitStatus(const std::optional<int> &status) {
    if (!status) {
        return "still running";
    }
    if (WIFEXITED(*status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(*status));
    }
    if (WIFSIGNALED(*status)) {
        return std::string("killed by SIG") + sigabbrev_np(WTERMSIG(*status));
    }
    return "wait status " + std::to_string(*status);
}

// `code` is a status or a matcher of one, such as testing::Ne(0).
MATCHER_P(ExitedWith, code, "exits with a status that " + testing::DescribeMatcher<int>(code)) {
    *result_listener << describeWaitStatus(arg);
    return arg && WIFEXITED(*arg) &&
           testing::ExplainMatchResult(code, WEXITSTATUS(*arg), result_listener);
}

MATCHER_P(KilledBy, signal, std::string("is killed by SIG") + sigabbrev_np(signal)) {
    *result_listener << describeWaitStatus(arg);
    return arg && WIFSIGNALED(*arg) && WTERMSIG(*arg) == signal;
}
