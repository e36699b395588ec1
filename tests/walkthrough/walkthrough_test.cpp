// Each recorded block of docs/walkthrough.md is what the program prints for
// one thing a user does, on the suite's private Xvfb, driven as a user
// would. With QUILLMERE_RECORD_WALKTHROUGH set (scripts/walkthrough) the
// blocks are written into the document; otherwise each case fails where its
// block is no longer what the program prints.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "harness/on_screen.h"
#include "harness/wait_status.h"

#include <X11/keysym.h>

namespace {

// Bytes that a Markdown page cannot show as they are are written \xNN.
std::string visible(const std::string &report) {
    std::string shown;
    for (const unsigned char byte : report) {
        if ((byte < 0x20 && byte != '\n') || byte >= 0x7f || byte == '\\') {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

// The toolkit's passes after a resize repaint a window more than once on some
// runs: such a block is compared with each window's earlier repaints left
// out, the last one, after every size, kept.
std::string lastRepaintsOnly(const std::string &block) {
    std::vector<std::string> lines;
    std::istringstream text(block);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line + "\n");
    }
    std::string kept;
    for (size_t index = 0; index < lines.size(); ++index) {
        const bool repaint = lines[index].rfind("Drawing ", 0) == 0;
        const bool again = std::find(lines.begin() + static_cast<long>(index) + 1, lines.end(),
                                     lines[index]) != lines.end();
        if (!(repaint && again)) {
            kept += lines[index];
        }
    }
    return kept;
}

const std::string fenceStart = "```text\n";
const std::string fenceEnd = "```\n";

std::string marker(const std::string &name) { return "<!-- recorded: " + name + " -->\n"; }

std::string readDocument() {
    std::ifstream file(WALKTHROUGH_DOCUMENT);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Where the block after the section's marker starts and ends; npos where the
// document has no such block.
std::pair<size_t, size_t> blockOf(const std::string &document, const std::string &name) {
    const size_t at = document.find(marker(name) + fenceStart);
    if (at == std::string::npos) {
        return {std::string::npos, std::string::npos};
    }
    const size_t start = at + marker(name).size() + fenceStart.size();
    return {start, document.find(fenceEnd, start)};
}

class Walkthrough : public OnScreen {
  protected:
    // Records the section's block, or checks it against the document.
    void expectRecorded(const std::string &name, const std::string &report,
                        bool repaintsVary = false) {
        const std::string block = visible(report);
        std::string document = readDocument();
        const auto [start, end] = blockOf(document, name);
        ASSERT_NE(end, std::string::npos) << "docs/walkthrough.md has no block " << name;
        if (std::getenv("QUILLMERE_RECORD_WALKTHROUGH") != nullptr) {
            document.replace(start, end - start, block);
            std::ofstream(WALKTHROUGH_DOCUMENT) << document;
            return;
        }
        const std::string recorded = document.substr(start, end - start);
        if (repaintsVary) {
            EXPECT_EQ(lastRepaintsOnly(recorded), lastRepaintsOnly(block))
                << "docs/walkthrough.md is stale; scripts/walkthrough records it again";
        } else {
            EXPECT_EQ(recorded, block)
                << "docs/walkthrough.md is stale; scripts/walkthrough records it again";
        }
    }

    // Types each key in turn, reading each one's lines through the repaint
    // that follows every key.
    std::string type(const std::vector<KeySym> &keys, const std::string &repainted) {
        std::string report;
        for (const KeySym key : keys) {
            screenUser::typeKey(key);
            report += readThrough(repainted);
        }
        return report + readUpToMarker();
    }

    // The report to its end, then the status as a shell shows it.
    std::string ending() {
        const std::optional<int> status = program->waitForExit();
        const std::string report = readToEnd();
        return report + "$ echo $?\n" +
               (status && WIFEXITED(*status) ? std::to_string(WEXITSTATUS(*status)) : "?") + "\n";
    }
};

TEST_F(Walkthrough, StartUp) {
    start();
    expectRecorded("start-up", startUpReport + readUpToMarker());
}

TEST_F(Walkthrough, Buttons) {
    start();
    std::string report;
    for (const Window window : {windows.main, windows.subWindow1, windows.subWindow2}) {
        screenUser::movePointerInto(window, 10, 10);
        report += readUpToMarker();
        for (const unsigned int button : {Button1, Button2, Button3}) {
            screenUser::pressButton(button);
            screenUser::releaseButton(button);
            report += readUpToMarker();
        }
    }
    expectRecorded("buttons", report);
}

TEST_F(Walkthrough, Drag) {
    start();
    screenUser::movePointerInto(windows.subWindow1, 10, 10);
    std::string report = readUpToMarker();
    screenUser::pressButton(Button1);
    for (const int step : {1, 2, 3}) {
        screenUser::movePointerInto(windows.subWindow1, 10 + 20 * step, 10 + 10 * step);
    }
    screenUser::releaseButton(Button1);
    expectRecorded("drag", report + readUpToMarker());
}

TEST_F(Walkthrough, Keys) {
    start();
    screenUser::movePointerInto(windows.subWindow2, 10, 10);
    const std::string entered = readUpToMarker();
    expectRecorded("keys", entered + type({XK_a, XK_BackSpace, XK_Return, XK_space, XK_F1, XK_Left,
                                           XK_Shift_L},
                                          subWindow2Drawn));
}

// Asked through the X server, as a manager asks it during a corner drag.
TEST_F(Walkthrough, ResizeOut) {
    start();
    screenUser::resize(windows.main, 406, 495);
    expectRecorded("resize out",
                   readUntilShown({"Main Window: Width: 406, Height: 495.\n",
                                   "Subwindow 1: Width: 356, Height: 336, Viewport Side: 336.\n",
                                   "Subwindow 2: Width: 356, Height: 84, Viewport Side: 84.\n",
                                   mainDrawn, subWindow1Drawn, subWindow2Drawn}),
                   true);
}

TEST_F(Walkthrough, ResizeBelowTheMinimum) {
    start();
    screenUser::resize(windows.main, 99, 140);
    expectRecorded("resize below the minimum",
                   readUntilShown({"Width: 306, Height: 395.\n", subWindow1Drawn, subWindow2Drawn}),
                   true);
}

TEST_F(Walkthrough, Crossing) {
    start();
    const int x = startUpMainWindow.x;
    const int y = startUpMainWindow.y;
    std::string report;
    for (const auto &[dx, dy] : {std::pair{10, 10}, {100, 100}, {10, 10}, {-10, 10}}) {
        screenUser::movePointerTo(x + dx, y + dy);
        report += readUpToMarker();
    }
    expectRecorded("crossing", report);
}

class Escape : public Walkthrough, public testing::WithParamInterface<int> {};

TEST_P(Escape, InEachWindow) {
    start(Console::pipe);
    const Window all[] = {windows.main, windows.subWindow1, windows.subWindow2};
    screenUser::movePointerInto(all[GetParam()], 10, 10);
    const std::string entered = readUpToMarker();
    screenUser::typeKey(XK_Escape);
    expectRecorded("escape " + std::string(expectedWindows[GetParam()].name), entered + ending());
}

INSTANTIATE_TEST_SUITE_P(Windows, Escape, testing::Values(0, 1, 2), windowName);

TEST_F(Walkthrough, TheManagersClose) {
    start(Console::pipe);
    screenUser::closeFromWindowManager(windows.main);
    expectRecorded("close", ending());
}

} // namespace
