// Counts each window's buffer swaps, that is its repaints, in the shared file
// that the benchmark reads while the program runs. Loaded into either program
// with LD_PRELOAD.

#include <GL/glut.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "repaint_counts.h"

namespace {

int *openCounts() {
    const int fd = open(getenv(repaintCountsVariable), O_RDWR);
    void *counts =
        mmap(nullptr, repaintCountSlots * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return static_cast<int *>(counts);
}

} // namespace

extern "C" void glutSwapBuffers() {
    static const auto swap = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    static int *const counts = openCounts();
    const int window = glutGetWindow();
    if (window > 0 && window < repaintCountSlots) {
        __atomic_add_fetch(&counts[window], 1, __ATOMIC_RELAXED);
    }
    swap();
}
