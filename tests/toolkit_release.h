#pragma once

// The toolkit release the program under test is built against, where a case
// expects what differs between releases: the one QUILLMERE_FREEGLUT_RELEASE
// names ("3.2.2"), or else the installed one, Debian 12's 3.4.0.

#include <cstdio>
#include <cstdlib>

// Whether the release is older than major.minor.
inline bool toolkitOlderThan(int major, int minor) {
    const char *named = std::getenv("QUILLMERE_FREEGLUT_RELEASE");
    int releaseMajor = 3;
    int releaseMinor = 4;
    if (named != nullptr) {
        std::sscanf(named, "%d.%d", &releaseMajor, &releaseMinor);
    }
    return releaseMajor < major || (releaseMajor == major && releaseMinor < minor);
}
