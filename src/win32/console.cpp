// The standard streams as Windows' C library keeps them.

#include "platform/console.h"

#include <io.h>
#include <stdio.h>

namespace {

// A stream with no open file behind it: started without that handle, or
// with it closed.
bool closed(FILE *stream) {
    const int descriptor = _fileno(stream);
    return descriptor < 0 || _get_osfhandle(descriptor) == -1;
}

} // namespace

void openClosedStandardDescriptors() {
    if (closed(stdin)) {
        freopen("NUL", "r", stdin);
    }
    if (closed(stdout)) {
        freopen("NUL", "w", stdout);
    }
    if (closed(stderr)) {
        freopen("NUL", "w", stderr);
    }
}

// This C library has no line buffering (setvbuf with _IOLBF buffers fully),
// so every print is written at once on a file or a pipe too. mingw-w64's own
// printf, which the build uses, writes each call out even without this
// (measured under Wine); the stream's other writes would not be.
void writeReportAsItHappens() { setvbuf(stdout, nullptr, _IONBF, 0); }
