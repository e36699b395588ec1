// The keyboard handlers against the stand-in: each key's lines, repaint and
// Escape.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "expected_windows.h"
#include "input/keyboard.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

using namespace std::string_literals;

// One window's expectations paired with the two handlers under test. The window is pointed to, not
// copied, so it must outlive the tests.
struct KeyboardWindow {
    const ExpectedWindow *window;
    void (*keyboard)(unsigned char, int, int);
    void (*special)(int, int, int);
    // Returned as a std::string so that the tests can append a message to it with +.
    std::string label() const { return window->label; }
};

// GoogleTest finds this by argument-dependent lookup and shows the window's name in its output in
// place of the parameter's raw bytes.
void PrintTo(const KeyboardWindow &param, std::ostream *out) { *out << param.window->name; }

// Joins the recording fixture to the parameter, so each test runs once per window with a fresh
// capture and an empty trace.
class Keys : public standIn::Recording, public testing::WithParamInterface<KeyboardWindow> {};
using KeysDeathTest = Keys;

// Every code the toolkit could send, -1 to 300; those named here have a
// message, the rest leave the label alone on a line the next output continues.
const std::map<int, std::string> specialKeyMessages = {
    {1, "F1 function key.\n"},
    {2, "F2 function key. \n"},
    {3, "F3 function key. \n"},
    {4, "F4 function key. \n"},
    {5, "F5 function key. \n"},
    {6, "F6 function key. \n"},
    {7, "F7 function key. \n"},
    {8, "F8 function key. \n"},
    {9, "F9 function key. \n"},
    {10, "F10 function key. \n"},
    {11, "F11 function key. \n"},
    {12, "F12 function key. \n"},
    {100, "Left directional key. \n"},
    {101, "Up directional key. \n"},
    {102, "Right directional key. \n"},
    {103, "Down directional key. \n"},
    {104, "Page up directional key. \n"},
    {105, "Page down directional key. \n"},
    {106, "Home directional key. \n"},
    {107, "End directional key. \n"},
    {108, "Insert directional key. \n"},
};

TEST_P(Keys, SpecialKeyIsNamedFromTheTableOrLeavesTheLabelOpen) {
    // The range takes in the gaps around the two named runs, 1 to 12 and 100 to 108: key 13, for
    // one, must print the bare label.
    for (int key = -1; key <= 300; ++key) {
        SCOPED_TRACE(testing::Message() << "special key " << key);
        const auto named = specialKeyMessages.find(key);
        GetParam().special(key, 7, 9);
        // Taking the trace empties it, so each key is judged alone. Exactly two entries are
        // allowed, text and then repaint; text printed in several pieces still counts as one
        // entry, since no call separates the pieces.
        EXPECT_EQ(standIn::takeTrace(),
                  (std::vector<std::string>{
                      GetParam().label() + (named == specialKeyMessages.end() ? "" : named->second),
                      "glutPostRedisplay()"}));
    }
}

// Every byte but Escape, each followed by its window's repaint. A few are
// written out by hand; the rest are reckoned from the two lines and the
// named keys' messages.
TEST_P(Keys, EveryByteBesidesEscapeIsReportedAsItIsThenItsWindowRepainted) {
    // The entry for 0 needs the s suffix: built from a plain literal, the string would end at the
    // null character inside the quotes.
    const std::map<int, std::string> writtenOut = {
        {'a', "User is hitting the 'a' key.\nASCII code is 97.\n"},
        {' ', "User is hitting the ' ' key.\nASCII code is 32.\nUser is hitting the Space key.\n"},
        {8,
         "User is hitting the '\b' key.\nASCII code is 8.\nUser is hitting the Back Space key.\n"},
        {13, "User is hitting the '\r' key.\nASCII code is 13.\nUser is hitting the Return key.\n"},
        {0, "User is hitting the '\0' key.\nASCII code is 0.\n"s},
        {'\t', "User is hitting the '\t' key.\nASCII code is 9.\n"},
        {127, "User is hitting the '\x7f' key.\nASCII code is 127.\n"},
        {255, "User is hitting the '\xff' key.\nASCII code is 255.\n"},
    };
    // Messages that follow the two common lines as a third. Tab has none, so code 9 expects two
    // lines only.
    const std::map<int, std::string> namedKeys = {
        {8, "User is hitting the Back Space key.\n"},
        {13, "User is hitting the Return key.\n"},
        {32, "User is hitting the Space key.\n"},
    };
    for (int key = 0; key <= 255; ++key) {
        // Escape ends the process, which would stop the whole run here; the death test below
        // covers it.
        if (key == 27) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "key " << key);
        const auto written = writtenOut.find(key);
        const auto named = namedKeys.find(key);
        // A text written out by hand wins over the reckoned one. Key 65 is not in that table, so
        // it is reckoned as "User is hitting the 'A' key.\nASCII code is 65.\n", with no third
        // line.
        const std::string lines = written != writtenOut.end()
                                      ? written->second
                                      : "User is hitting the '"s + static_cast<char>(key) +
                                            "' key.\nASCII code is " + std::to_string(key) + ".\n" +
                                            (named == namedKeys.end() ? "" : named->second);
        GetParam().keyboard(static_cast<unsigned char>(key), 7, 9);
        EXPECT_EQ(standIn::takeTrace(),
                  (std::vector<std::string>{GetParam().label() + lines, "glutPostRedisplay()"}));
    }
}

// EXPECT_EXIT runs the handler in a child process, so neither the exit nor the redirected output
// touches this one. It compares the child's entire standard error, so any text beyond the label
// and the two lines fails the test, as does a different exit status.
TEST_P(KeysDeathTest, EscapeEndsWithTheStatusOfItsWindowOnceTheReportIsOut) {
    const KeyboardWindow &window = GetParam();
    EXPECT_EXIT(
        {
            // The report's stream, as on a file, now onto standard error:
            // only the exit's flush writes out what the key printed.
            fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            window.keyboard(27, 0, 0);
        },
        testing::ExitedWithCode(window.window->escapeStatus),
        testing::StrEq(window.label() + "User is hitting the '\x1b' key.\nASCII code is 27.\n"s));
}

// Each entry must pair a window with its own handlers, because the label and the exit status are
// both taken from the window.
const auto windows =
    testing::Values(KeyboardWindow{&expectedWindows[0], mainKeyboard, mainSpecial},
                    KeyboardWindow{&expectedWindows[1], subWindow1Keyboard, subWindow1Special},
                    KeyboardWindow{&expectedWindows[2], subWindow2Keyboard, subWindow2Special});

// Supplies the last part of each test's name, so the names must differ and hold only characters
// GoogleTest accepts there.
std::string windowName(const testing::TestParamInfo<KeyboardWindow> &info) {
    return info.param.window->name;
}

INSTANTIATE_TEST_SUITE_P(EachWindow, Keys, windows, windowName);
// The alias shares the fixture but counts as a suite of its own, so it needs its own instantiation
// for the Escape test to run. GoogleTest runs suites whose names end in DeathTest ahead of the
// others.
INSTANTIATE_TEST_SUITE_P(EachWindow, KeysDeathTest, windows, windowName);

} // namespace
