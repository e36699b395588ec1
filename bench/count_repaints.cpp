// Counts each window's buffer swaps, that is its repaints, and the calls of
// its reshape handler, in the shared file that the benchmark reads while the
// program runs. Loaded into either program with LD_PRELOAD.

#include <GL/glut.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "repaint_counts.h"

namespace {

int *counts() {
    static int *const mapped = [] {
        const int fd = open(getenv(repaintCountsVariable), O_RDWR);
        void *shared =
            mmap(nullptr, countSlots * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return static_cast<int *>(shared);
    }();
    return mapped;
}

void count(int slot) { __atomic_add_fetch(&counts()[slot], 1, __ATOMIC_RELAXED); }

// Each window's own reshape handler, by window identifier, called through
// `countedReshape`.
void (*reshapeHandlers[repaintCountSlots])(int, int) = {};

void countedReshape(int width, int height) {
    const int window = glutGetWindow();
    count(reshapeCountsAt + window);
    reshapeHandlers[window](width, height);
}

} // namespace

extern "C" void glutSwapBuffers() {
    static const auto swap = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    const int window = glutGetWindow();
    if (window > 0 && window < repaintCountSlots) {
        count(window);
    }
    swap();
}

// A window beyond the counts, or a handler taken away, is registered as it is.
extern "C" void glutReshapeFunc(void (*handler)(int, int)) {
    static const auto registerHandler =
        reinterpret_cast<void (*)(void (*)(int, int))>(dlsym(RTLD_NEXT, "glutReshapeFunc"));
    const int window = glutGetWindow();
    if (handler == nullptr || window <= 0 || window >= repaintCountSlots) {
        registerHandler(handler);
        return;
    }
    reshapeHandlers[window] = handler;
    registerHandler(countedReshape);
}
