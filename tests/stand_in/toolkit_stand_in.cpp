// The recording stand-in for the toolkit and GL.

#include "stand_in/toolkit_stand_in.h"

#include <GL/freeglut.h>
#include <stdarg.h>
#include <unistd.h>

#include <map>
#include <utility>

#include "layout/window_layout.h"

namespace standIn {
namespace {

// What the handlers print goes to a file of the stand-in's own in place of
// the console, read back after each print; a C library that writes "\r\n"
// for a line's end, as Windows' does, is read back with "\n".
FILE *captured = nullptr;
// A duplicate of the real standard output, held while a test's prints go to `captured`; -1 until
// the first SetUp.
int console = -1;
// How many bytes of `captured` are already in the trace. It is an offset in that file, so it goes
// back to 0 whenever a new file is opened.
long tracedSize = 0;
struct Entry {
    bool printed;
    std::string text;
};
std::vector<Entry> trace;
std::vector<SizeRequest> sizeRequests;
// Keyed by window identifier. Lookups with [] add an all-zero Rect for an unknown window, such as
// 0 before any is current.
std::map<int, Rect> geometries;
int currentWindow = 0;
int nextWindowId = mainWindowId;
int screenWidth = 1366;
int screenHeight = 768;
// Timers set and not yet run, oldest first.
std::vector<std::pair<void (*)(int), int>> timers;

// Moves what was printed since the last call into the trace as one entry. Standard output shares
// its file offset with `captured`, so the seek moves the place of the next print too; reading
// through to the end puts it back where prints append.
void takeText() {
    fflush(stdout);
    fseek(captured, tracedSize, SEEK_SET);
    std::string text;
    char chunk[4096];
    for (size_t read; (read = fread(chunk, 1, sizeof chunk, captured)) > 0;) {
        text.append(chunk, read);
    }
    // Taken before the line ends are changed below, since it must count the file's bytes, not the
    // shortened text's.
    tracedSize = ftell(captured);
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    // Two calls with no print between them get no empty entry.
    if (!text.empty()) {
        trace.push_back({true, text});
    }
}

} // namespace

// Picks up the pending text first, so that prints made before the call stand ahead of it in the
// trace. A call longer than 255 characters is cut off.
void record(const char *format, ...) {
    takeText();
    char call[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(call, sizeof call, format, arguments);
    va_end(arguments);
    trace.push_back({false, call});
}

namespace {

// Builds its text with registration(), as a test can for the line it expects, so both spell the
// handler's address alike.
void recordRegistration(const char *registrar, const void *handler) {
    takeText();
    trace.push_back({false, registration(registrar, handler)});
}

// The new window becomes the current one, as in the toolkit, so later size and position calls
// apply to it.
int createWindow(Rect geometry) {
    currentWindow = nextWindowId++;
    geometries[currentWindow] = geometry;
    return currentWindow;
}

} // namespace

std::vector<std::string> takeTrace() {
    takeText();
    std::vector<std::string> texts;
    for (Entry &entry : std::exchange(trace, {})) {
        texts.push_back(std::move(entry.text));
    }
    return texts;
}

// Empties the same trace as takeTrace, so whichever of the two runs first leaves nothing for the
// other.
std::string takeOutput() {
    takeText();
    std::string output;
    for (const Entry &entry : std::exchange(trace, {})) {
        if (entry.printed) {
            output += entry.text;
        }
    }
    return output;
}

int currentWindowId() { return currentWindow; }

std::vector<SizeRequest> takeSizeRequests() { return std::exchange(sizeRequests, {}); }

// Throws std::out_of_range for a window that has no geometry.
Rect requestedGeometry(int window) { return geometries.at(window); }

void runTimers() {
    // Emptied before the callbacks run: a timer that sets itself again waits for the next
    // runTimers, instead of growing the list being walked.
    const auto due = std::exchange(timers, {});
    for (const auto &[callback, value] : due) {
        callback(value);
    }
}

void setScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

std::string describeHandler(const void *handler) {
    char text[32];
    snprintf(text, sizeof text, "%p", handler);
    return text;
}

void Recording::SetUp() {
    layout = WindowLayout{};
    layout.mainWindow = mainWindowId;
    layout.subWindow1 = subWindow1Id;
    layout.subWindow2 = subWindow2Id;
    // The start-up figures fit together with margins of 25: 25 + 256 + 25 = 306 across, and 25 +
    // 256 + 25 + 64 + 25 = 395 down.
    geometries = {{mainWindowId, {0, 0, 306, 395}},
                  {subWindow1Id, {25, 25, 256, 256}},
                  {subWindow2Id, {25, 306, 256, 64}}};
    currentWindow = 0;
    // Counting starts again at the main window's identifier, so a test that runs start-up gets 1,
    // 2 and 3 in order of creation.
    nextWindowId = mainWindowId;
    screenWidth = 1366;
    screenHeight = 768;
    timers.clear();
    resetWindowSystem();
    sizeRequests.clear();
    trace.clear();
    tracedSize = 0;
    // Text still in the buffer belongs to the console; unflushed, it would land in the new
    // capture.
    fflush(stdout);
    captured = tmpfile();
    console = dup(STDOUT_FILENO);
    dup2(fileno(captured), STDOUT_FILENO);
    reporter_ = std::make_unique<testing::ScopedFakeTestPartResultReporter>(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures_);
}

void Recording::TearDown() {
    // Ends the interception first, or the failures raised again below would be caught once more.
    reporter_.reset();
    // The last prints go to the capture, which must happen before the descriptor is the console's
    // again.
    fflush(stdout);
    dup2(console, STDOUT_FILENO);
    close(console);
    fclose(captured);
    for (int index = 0; index < failures_.size(); ++index) {
        const testing::TestPartResult &failure = failures_.GetTestPartResult(index);
        // Each held result is raised again at its own file and line, as a non-fatal failure.
        ADD_FAILURE_AT(failure.file_name() ? failure.file_name() : "?", failure.line_number())
            << failure.message();
    }
}

} // namespace standIn

using namespace standIn;

extern "C" {

int glutGet(GLenum query) {
    switch (query) {
    case GLUT_SCREEN_WIDTH:
        record("glutGet(GLUT_SCREEN_WIDTH)");
        return screenWidth;
    case GLUT_SCREEN_HEIGHT:
        record("glutGet(GLUT_SCREEN_HEIGHT)");
        return screenHeight;
    case GLUT_WINDOW_WIDTH:
        record("glutGet(GLUT_WINDOW_WIDTH)");
        // The size last asked for, with no window manager to alter it.
        return geometries[currentWindow].width;
    case GLUT_WINDOW_HEIGHT:
        record("glutGet(GLUT_WINDOW_HEIGHT)");
        return geometries[currentWindow].height;
    default:
        record("glutGet(%d)", query);
        return 0;
    }
}

void glutInit(int *argc, char **) { record("glutInit(%d)", *argc); }
void glutInitWindowSize(int width, int height) {
    record("glutInitWindowSize(%d, %d)", width, height);
}
void glutInitWindowPosition(int x, int y) { record("glutInitWindowPosition(%d, %d)", x, y); }
void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode(%u)", mode); }

int glutCreateWindow(const char *title) {
    record("glutCreateWindow(%s)", title);
    // The size from glutInitWindowSize is only recorded; the main window stays 0 x 0 until it is
    // reshaped.
    return createWindow({0, 0, 0, 0});
}

int glutCreateSubWindow(int window, int x, int y, int width, int height) {
    record("glutCreateSubWindow(%d, %d, %d, %d, %d)", window, x, y, width, height);
    return createWindow({x, y, width, height});
}

void glutSetWindow(int window) {
    record("glutSetWindow(%d)", window);
    currentWindow = window;
}

int glutGetWindow() { return currentWindow; }

// The delay is recorded but not waited for; the callback runs at the next runTimers.
void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value) {
    record("glutTimerFunc(%u, %d)", milliseconds, value);
    timers.emplace_back(callback, value);
}

void glutPositionWindow(int x, int y) {
    record("glutPositionWindow(%d, %d)", x, y);
    geometries[currentWindow].x = x;
    geometries[currentWindow].y = y;
}

// Calls no reshape handler; it only notes the request and the new geometry.
void glutReshapeWindow(int width, int height) {
    record("glutReshapeWindow(%d, %d)", width, height);
    geometries[currentWindow].width = width;
    geometries[currentWindow].height = height;
    sizeRequests.push_back({currentWindow, width, height});
}

void glutFullScreen() { record("glutFullScreen()"); }
// Returns at once, so start-up comes back to the test.
void glutMainLoop() { record("glutMainLoop()"); }
void glutPostRedisplay() { record("glutPostRedisplay()"); }
void glutSwapBuffers() { record("glutSwapBuffers()"); }
void glutWireTeapot(double size) { record("glutWireTeapot(%g)", size); }

void glutDisplayFunc(void (*handler)()) {
    recordRegistration("glutDisplayFunc", reinterpret_cast<const void *>(handler));
}
void glutReshapeFunc(void (*handler)(int, int)) {
    recordRegistration("glutReshapeFunc", reinterpret_cast<const void *>(handler));
}
void glutMouseFunc(void (*handler)(int, int, int, int)) {
    recordRegistration("glutMouseFunc", reinterpret_cast<const void *>(handler));
}
void glutMotionFunc(void (*handler)(int, int)) {
    recordRegistration("glutMotionFunc", reinterpret_cast<const void *>(handler));
}
void glutPassiveMotionFunc(void (*handler)(int, int)) {
    recordRegistration("glutPassiveMotionFunc", reinterpret_cast<const void *>(handler));
}
void glutKeyboardFunc(void (*handler)(unsigned char, int, int)) {
    recordRegistration("glutKeyboardFunc", reinterpret_cast<const void *>(handler));
}
void glutSpecialFunc(void (*handler)(int, int, int)) {
    recordRegistration("glutSpecialFunc", reinterpret_cast<const void *>(handler));
}
void glutEntryFunc(void (*handler)(int)) {
    recordRegistration("glutEntryFunc", reinterpret_cast<const void *>(handler));
}

void glutInitErrorFunc(void (*)(const char *, va_list)) {}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    record("glClearColor(%g, %g, %g, %g)", red, green, blue, alpha);
}
// In hexadecimal: the colour and depth bits together read 0x4100.
void glClear(GLbitfield mask) { record("glClear(%#x)", mask); }
void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    record("glColor3f(%g, %g, %g)", red, green, blue);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    record("glViewport(%d, %d, %d, %d)", x, y, width, height);
}

// Built for Windows, the handlers reach GL through its import table, and the
// toolkit's header has them start it and make the main window through calls
// that take the C library's exit: the stand-in fills those in too. Elsewhere
// nothing calls them.
void (*__imp_glClearColor)(GLclampf, GLclampf, GLclampf, GLclampf) = glClearColor;
void (*__imp_glClear)(GLbitfield) = glClear;
void (*__imp_glColor3f)(GLfloat, GLfloat, GLfloat) = glColor3f;
void (*__imp_glViewport)(GLint, GLint, GLsizei, GLsizei) = glViewport;
// Drops the exit function and goes through glutInit, so the trace reads the same as on other
// platforms.
void __glutInitWithExit(int *argc, char **argv, void (*)(int)) { glutInit(argc, argv); }
int __glutCreateWindowWithExit(const char *title, void (*)(int)) { return glutCreateWindow(title); }

} // extern "C"
