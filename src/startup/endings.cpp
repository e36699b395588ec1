// How the program ends: closed standard streams, the report's last flush, and
// failures.

#include "startup/endings.h"

#include <GL/freeglut.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "x11/destroyed_window.h"
#include "x11/x_errors.h"

void openClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is the closed one.
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

namespace {

const char *programName = "quillmere";

// Whether the report is out as far as it was written; `flushing` writes out
// what is held first, as every ending through exit does. Why a write failed
// is known where that flush fails; an earlier failure's reason is gone.
bool reportWrittenOrSaySo(bool flushing) {
    const bool flushed = !flushing || fflush(stdout) == 0;
    if (flushed && !ferror(stdout)) {
        return true;
    }
    const int reason = errno;
    fprintf(stderr, "%s: the report could not be written to standard output%s%s\n", programName,
            flushed ? "" : ": ", flushed ? "" : strerror(reason));
    return false;
}

// Every ending through exit comes here first. A reader that has gone ends the
// program by SIGPIPE before this, as for any program.
void endWrittenOrSaySo() {
    if (!reportWrittenOrSaySo(true)) {
        _exit(unwrittenStatus);
    }
}

// The status of an ending that cannot go on, its reason said already. Every
// finished line has been written by now; a label left open stays unwritten,
// as when a signal ends the program.
int failingStatus() { return reportWrittenOrSaySo(false) ? failedStatus : unwrittenStatus; }

[[noreturn]] void endDestroyed() {
    fprintf(stderr, "%s: the main window was destroyed by another program\n", programName);
    _exit(failingStatus());
}

// As the toolkit prints its own: its name and the program's, then the message.
[[noreturn]] void endOnToolkitError(const char *format, va_list arguments) {
    fprintf(stderr, "freeglut (%s): ", programName);
    vfprintf(stderr, format, arguments);
    fprintf(stderr, "\n");
    _exit(failingStatus());
}

} // namespace

// A console shows every print at once, a file or a pipe gets every finished
// line, so a run ended by a signal or a lost X server keeps what it reported.
void reportAsEventsHappen() {
    setvbuf(stdout, nullptr, isatty(STDOUT_FILENO) ? _IONBF : _IOLBF, 0);
    atexit(endWrittenOrSaySo);
}

void endOnFailures(const char *program) {
    programName = program;
    glutInitErrorFunc(endOnToolkitError);
    endOnXErrors(failingStatus);
}

void endWhenMainWindowIsDestroyed() { endWhenDestroyed(endDestroyed); }
