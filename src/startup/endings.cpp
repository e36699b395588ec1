// How the program ends: closed standard streams, the report's last flush, and
// failures.

#include "startup/endings.h"

#include <GL/freeglut.h>
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/console.h"
#include "platform/failures.h"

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

// Every ending through exit comes here last: registered before the toolkit
// starts, this runs after the exit handlers registered since, the toolkit's
// clean-up and the window system room's, none of which writes the report. A
// reader that has gone ends the program by SIGPIPE before this, as for any
// program.
void endWrittenOrSaySo() {
    if (!reportWrittenOrSaySo(true)) {
        _Exit(unwrittenStatus);
    }
}

// The status of an ending that cannot go on, its reason said already. Every
// finished line has been written by now; a label left open stays unwritten,
// as when a signal ends the program.
int failingStatus() { return reportWrittenOrSaySo(false) ? failedStatus : unwrittenStatus; }

[[noreturn]] void endDestroyed() {
    fprintf(stderr, "%s: the main window was destroyed by another program\n", programName);
    _Exit(failingStatus());
}

// As the toolkit prints its own: its name and the program's, then the message.
[[noreturn]] void endOnToolkitError(const char *format, va_list arguments) {
    fprintf(stderr, "freeglut (%s): ", programName);
    vfprintf(stderr, format, arguments);
    fprintf(stderr, "\n");
    _Exit(failingStatus());
}

} // namespace

void reportAsEventsHappen() {
    writeReportAsItHappens();
    atexit(endWrittenOrSaySo);
}

void endOnFailures(const char *program) {
    programName = program;
    glutInitErrorFunc(endOnToolkitError);
    endOnWindowSystemFailures(failingStatus);
}

void endWhenMainWindowIsDestroyed() { endWhenDestroyed(endDestroyed); }
