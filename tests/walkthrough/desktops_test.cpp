// The walkthrough on the desktops of the suite: the sections that need a
// window manager, recorded under openbox, and for start-up, where each
// manager and compositor prints something else than the bare X server, a
// note built from that difference. With QUILLMERE_RECORD_WALKTHROUGH set
// (scripts/walkthrough) they are written into docs/walkthrough.md, a note
// from several starts; otherwise each case fails where what the program
// prints now is not what the document says.

#include "harness/on_screen.h"

#include <algorithm>
#include <functional>
#include <map>

#include "harness/compositor.h"
#include "harness/window_manager.h"
#include "resize_table.h"
#include "walkthrough/document.h"
#include "walkthrough/notes.h"

namespace {

using walkthrough::recording;
using walkthrough::Repaints;

class UnderOpenbox : public OnScreen {
  protected:
    void SetUp() override {
        ASSERT_TRUE(windowManager::start(windowManager::managers().front())) << "no openbox";
        OnScreen::SetUp();
    }

    void TearDown() override {
        program.reset();
        windowManager::stop();
    }

    // Starts the program and reads past its start-up, the manager's moves
    // and a barrier.
    void startManaged() {
        launch(Console::terminal);
        EXPECT_EQ(awaitRestingLayout(), "");
        readPastBarrier();
    }

    // Waits until the main window has come to the size that `isWanted`
    // takes, with the subwindows laid out for it, and reads until that
    // size's lines and every window's repaint have come.
    std::string readResizedTo(const std::function<bool(const Rect &)> &isWanted) {
        Rect main{};
        EXPECT_EQ(eventually([&] {
                      main = screenUser::geometry(windows.main);
                      const bool laidOut = screenUser::geometry(windows.subWindow1) ==
                                               expectedSubWindow1(main.width, main.height) &&
                                           screenUser::geometry(windows.subWindow2) ==
                                               expectedSubWindow2(main.width, main.height);
                      return isWanted(main) && laidOut ? "" : "not yet resized";
                  }),
                  "");
        return withoutMarkers(readUntilShown(resizedLines(main.width, main.height)));
    }
};

TEST_F(UnderOpenbox, MaximizedAndBackTheLayoutFollowsAsRecorded) {
    startManaged();
    const Rect home = screenUser::geometry(windows.main);
    const auto isHome = [home](const Rect &main) {
        return main.width == home.width && main.height == home.height;
    };

    windowManager::setState(windows.main, windowManager::State::maximized, true);
    walkthrough::expectRecorded("maximize",
                                readResizedTo([&](const Rect &main) { return !isHome(main); }),
                                Repaints::asWindows);
    windowManager::setState(windows.main, windowManager::State::maximized, false);
    walkthrough::expectRecorded("maximize back", readResizedTo(isHome), Repaints::asWindows);
}

// In one move of the pointer, so that the manager resizes the window once; a
// fresh start for each drag, since openbox follows only the first.
constexpr int oneMove = INT_MAX;

TEST_F(UnderOpenbox, ACornerDragOut) {
    startManaged();
    const Rect home = screenUser::geometry(windows.main);
    windowManager::dragCorner(windows.main, 100, 100, minimumMainWindow, oneMove);
    walkthrough::expectRecorded("corner drag out", readResizedTo([&](const Rect &main) {
                                    return main.width == home.width + 100 &&
                                           main.height == home.height + 100;
                                }),
                                Repaints::asWindows);
}

// Leftwards only: the pointer is let go on the frame's bottom edge, outside
// the window, where a drag in on both axes would let it go inside and the
// entered line would come at a moment of the manager's choosing.
TEST_F(UnderOpenbox, ACornerDragFarIn) {
    startManaged();
    const Rect home = screenUser::geometry(windows.main);
    windowManager::dragCorner(windows.main, -300, 0, minimumMainWindow, oneMove);
    walkthrough::expectRecorded("corner drag far in", readResizedTo([&](const Rect &main) {
                                    return main.width == minimumMainWindow.width &&
                                           main.height == home.height;
                                }),
                                Repaints::asWindows);
}

// Openbox started while the pointer is inside the window, and ended again:
// it takes the window into a frame of its own and gives it back, and the X
// server reports the pointer leaving and coming back each time.
class ManagerUnderThePointer : public OnScreen {
  protected:
    void TearDown() override {
        program.reset();
        windowManager::stop();
    }

    // Reads through the crossing back in and past a barrier.
    std::string readBackIn() {
        std::string report = readThrough(enteredLine);
        report += readPastBarrier();
        return withoutMarkers(report);
    }
};

TEST_F(ManagerUnderThePointer, StartingOrEndingBringsThePointerBackInAsRecorded) {
    screenUser::movePointerTo(startUpMainWindow.x + startUpMainWindow.width / 2,
                              startUpMainWindow.y + startUpMainWindow.height / 2);
    start();
    readUpToMarker();
    ASSERT_TRUE(windowManager::start(windowManager::managers().front())) << "no openbox";
    walkthrough::expectRecorded("manager starting", readBackIn(), Repaints::asWindows);
    windowManager::stop();
    walkthrough::expectRecorded("manager ending", readBackIn(), Repaints::asWindows);
}

// A desktop of the suite, for the notes: a window manager, or a compositor
// whose Xwayland becomes the private X server.
struct Desktop {
    std::string name;
    // What went wrong in starting it, or nothing.
    std::function<std::string()> start;
    std::function<void()> stop;
};

void PrintTo(const Desktop &desktop, std::ostream *out) { *out << desktop.name; }

std::vector<Desktop> desktops() {
    std::vector<Desktop> all;
    for (const windowManager::Manager &manager : windowManager::managers()) {
        all.push_back({manager.name,
                       [manager] {
                           return windowManager::start(manager) ? ""
                                                                : manager.name + " did not start";
                       },
                       windowManager::stop});
    }
    for (const compositor::Compositor &compositor : compositor::compositors()) {
        all.push_back({compositor.name,
                       [compositor] {
                           std::string log;
                           return compositor::start(compositor, 1, log)
                                      ? ""
                                      : compositor.name + " did not start: " + log;
                       },
                       compositor::stop});
    }
    return all;
}

constexpr int recordedStarts = 5;

class StartUpOn : public OnScreen, public testing::WithParamInterface<Desktop> {
  protected:
    void SetUp() override {
        const std::string failure = GetParam().start();
        ASSERT_EQ(failure, "");
        OnScreen::SetUp();
    }

    void TearDown() override {
        program.reset();
        GetParam().stop();
    }

    // Starts the program afresh and reads its start-up as the bare server's
    // is read: through the first
    // repaint of subwindow 2, then past the desktop's own moves and a
    // barrier, whose repaint of the main window is left out, and so is a
    // second repaint of subwindow 2, which the toolkit often makes as the X
    // server maps it.
    std::string startAgain() {
        program.reset();
        if (!screenUser::awaitNoWindows()) {
            ADD_FAILURE() << "the last start's window stays";
            return "";
        }
        transcript.clear();
        launch(Console::terminal);
        const std::string first = readThrough(subWindow2Drawn);
        EXPECT_EQ(awaitRestingLayout(), "");
        readPastBarrier();
        std::string rest = withoutMarkers(transcript.substr(first.size()));
        const size_t barrier = rest.rfind(mainDrawn);
        if (barrier != std::string::npos) {
            rest.erase(barrier, mainDrawn.size());
        }
        const size_t again = rest.find(subWindow2Drawn);
        if (again != std::string::npos) {
            rest.erase(again, subWindow2Drawn.size());
        }
        return walkthrough::visible(first + rest);
    }
};

TEST_P(StartUpOn, DiffersFromTheBareServerAsItsNoteSays) {
    const std::optional<std::string> bare = walkthrough::recordedBlock("start-up");
    const std::optional<std::string> block = walkthrough::differencesBlock("start-up");
    ASSERT_TRUE(bare && block) << "docs/walkthrough.md has no start-up block or notes";
    walkthrough::Notes notes = walkthrough::readNotes(*block);
    const std::string &name = GetParam().name;
    if (recording()) {
        std::vector<std::string> reports;
        for (int run = 0; run < recordedStarts; ++run) {
            reports.push_back(startAgain());
        }
        notes[name] =
            walkthrough::describe(walkthrough::differenceOf(*bare, reports), *bare, recordedStarts);
        std::vector<std::string> order;
        for (const Desktop &desktop : desktops()) {
            order.push_back(desktop.name);
        }
        walkthrough::writeDifferencesBlock("start-up", walkthrough::writeNotes(notes, order));
        return;
    }
    ASSERT_TRUE(notes.count(name)) << "no note for " << name << "; " << walkthrough::staleDocument;
    // A start must fit the note; where the note has a line come only now and
    // then, a start that fits is looked for among three.
    const bool nowAndThen = walkthrough::notedNowAndThen(notes.at(name));
    std::string complaint;
    for (int run = 0; run < (nowAndThen ? 3 : 1); ++run) {
        const std::string report = startAgain();
        complaint = walkthrough::misfit(walkthrough::differenceOf(*bare, {report}), notes.at(name));
        if (complaint.empty()) {
            return;
        }
        complaint += "in:\n" + report;
    }
    ADD_FAILURE() << name << ", noted as " << notes.at(name) << ", " << complaint
                  << walkthrough::staleDocument;
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartUpOn, testing::ValuesIn(desktops()),
                         [](const testing::TestParamInfo<Desktop> &info) {
                             return info.param.name;
                         });

} // namespace
