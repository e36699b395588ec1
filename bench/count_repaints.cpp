// Counts each window's buffer swaps, that is its repaints, in a small shared
// file that the benchmark reads while the program runs. Loaded into either
// program with LD_PRELOAD; the file is named by QUILLMERE_REPAINT_COUNTS and
// holds one 32-bit count for each window identifier from 0 to 15.

#include <GL/glut.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int *openCounts() {
    const int fd = open(getenv("QUILLMERE_REPAINT_COUNTS"), O_RDWR);
    void *counts = mmap(nullptr, 16 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return static_cast<int *>(counts);
}

} // namespace

extern "C" void glutSwapBuffers() {
    static const auto swap = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    static int *const counts = openCounts();
    const int window = glutGetWindow();
    if (window > 0 && window < 16) {
        __atomic_add_fetch(&counts[window], 1, __ATOMIC_RELAXED);
    }
    swap();
}
