// The Windows room's standard streams: a closed one opened on NUL, and every
// write of the report out at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <stdio.h>

#include <string>

#include "platform/console.h"

namespace {

TEST(Console, AClosedStreamIsOpenedOnTheNullDevice) {
    ASSERT_EQ(_close(_fileno(stdin)), 0);
    openClosedStandardDescriptors();
    EXPECT_NE(_get_osfhandle(_fileno(stdin)), -1);
    EXPECT_EQ(fgetc(stdin), EOF);
    EXPECT_FALSE(ferror(stdin));
}

// Onto a file, which the C library would write out only when its buffer
// fills: each write is there at once, before any flush.
TEST(Console, EveryWriteIsOutAtOnceOnAFile) {
    char path[L_tmpnam + 1];
    ASSERT_NE(tmpnam(path), nullptr);
    fflush(stdout);
    const int console = _dup(_fileno(stdout));
    const int file = _open(path, _O_CREAT | _O_TRUNC | _O_WRONLY, 0600);
    _dup2(file, _fileno(stdout));
    _close(file);
    writeReportAsItHappens();
    fputs("Drawing Main Window contents...\n", stdout);
    FILE *written = fopen(path, "r");
    ASSERT_NE(written, nullptr);
    char line[64] = "";
    const bool read = fgets(line, sizeof line, written) != nullptr;
    fclose(written);
    _dup2(console, _fileno(stdout));
    _close(console);
    remove(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(line), "Drawing Main Window contents...\n");
}

} // namespace
