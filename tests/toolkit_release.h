#pragma once

// The toolkit release the program under test is built against, where a case
// expects what differs between releases: the one QUILLMERE_FREEGLUT_RELEASE
// names ("3.2.2"), or else the one the build's own program is built against,
// a release's source or the installed one, Debian 12's 3.4.0.

#include <cstdio>
#include <cstdlib>

#ifndef QUILLMERE_TOOLKIT_RELEASE
#define QUILLMERE_TOOLKIT_RELEASE "3.4.0"
#endif

// Whether the release is older than major.minor.
inline bool toolkitOlderThan(int major, int minor) {
    const char *named = std::getenv("QUILLMERE_FREEGLUT_RELEASE");
    int releaseMajor = 0;
    int releaseMinor = 0;
    std::sscanf(named != nullptr ? named : QUILLMERE_TOOLKIT_RELEASE, "%d.%d", &releaseMajor,
                &releaseMinor);
    return releaseMajor < major || (releaseMajor == major && releaseMinor < minor);
}
