// The walkthrough on the desktops of the suite: the sections that need a
// window manager, recorded under openbox, and for start-up, where each
// manager and compositor prints something else than the bare X server, a
// note built from that difference. With QUILLMERE_RECORD_WALKTHROUGH set
// (scripts/walkthrough) they are written into docs/walkthrough.md, a note
// from several starts; otherwise each case fails where what the program
// prints now is not what the document says.

#include "harness/on_screen.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <regex>

#include "harness/compositor.h"
#include "harness/window_manager.h"
#include "resize_table.h"
#include "walkthrough/document.h"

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

TEST_F(UnderOpenbox, MaximizeAndBack) {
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

TEST_F(ManagerUnderThePointer, StartingAndEnding) {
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

// How many more times than on the bare server a line came, over the starts
// recorded: the fewest and the most.
struct Range {
    int least;
    int most;
};

// The lines whose count differs on some start, each with its range over
// the starts that differed in it, and how many did.
struct Differing {
    Range range;
    int starts;
};
using Difference = std::map<std::string, Differing>;

std::map<std::string, int> countLines(const std::string &report) {
    std::map<std::string, int> counts;
    for (const std::string &line : walkthrough::linesOf(report)) {
        ++counts[line];
    }
    return counts;
}

Difference differenceOf(const std::string &bare, const std::vector<std::string> &reports) {
    const std::map<std::string, int> bareCounts = countLines(bare);
    std::vector<std::map<std::string, int>> counts;
    std::map<std::string, int> every = bareCounts;
    for (const std::string &report : reports) {
        counts.push_back(countLines(report));
        every.insert(counts.back().begin(), counts.back().end());
    }
    Difference difference;
    for (const auto &[line, unused] : every) {
        const int inBare = bareCounts.count(line) ? bareCounts.at(line) : 0;
        Differing differing{{INT_MAX, INT_MIN}, 0};
        for (const std::map<std::string, int> &count : counts) {
            const int more = (count.count(line) ? count.at(line) : 0) - inBare;
            if (more != 0) {
                differing.range = {std::min(differing.range.least, more),
                                   std::max(differing.range.most, more)};
                ++differing.starts;
            }
        }
        if (differing.starts > 0) {
            difference[line] = differing;
        }
    }
    return difference;
}

// The difference in words, as the note shows it, and back: "also" for a line
// the bare server does not print, "again" for one it prints fewer times,
// "without" for one it prints more, with how many times more or fewer; "now
// and then" where some starts did not differ so, with how many did.
const char *const sometimes = "now and then ";

std::string times(int more) {
    return std::to_string(std::abs(more)) + (more > 0 ? " more" : " fewer");
}

std::string describe(const std::string &line, const Differing &differing, bool inBare, int starts) {
    const std::string quoted = "\"" + line + "\"";
    const Range &range = differing.range;
    const bool every = differing.starts == starts;
    const std::string how = range.least < 0 && range.most > 0 ? quoted + " more or less often"
                            : range.most > 0 ? (inBare ? quoted + " again" : "also " + quoted)
                                             : "without " + quoted;
    std::string counted = times(range.least);
    if (range.most != range.least) {
        counted += " to " + times(range.most);
    }
    if (!every) {
        counted += ", in " + std::to_string(differing.starts) + " of " + std::to_string(starts) +
                   " starts";
    }
    return (every ? "" : sometimes) + how + " (" + counted + ")";
}

std::string describe(const Difference &difference, const std::string &bare, int starts) {
    if (difference.empty()) {
        return "the same lines";
    }
    const std::map<std::string, int> bareCounts = countLines(bare);
    std::string words;
    for (const auto &[line, differing] : difference) {
        words += (words.empty() ? "" : "; ") +
                 describe(line, differing, bareCounts.count(line) > 0, starts);
    }
    return words;
}

// Whether a start whose line came `more` times more than on the bare server
// is one the words allow: within the noted range, or, for a line noted as
// coming now and then, not at all.
bool allows(const std::string &words, int more) {
    static const std::regex counted("\\(([0-9]+) (more|fewer)(?: to ([0-9]+) (more|fewer))?(?:, in "
                                    "[0-9]+ of [0-9]+ starts)?\\)$");
    std::smatch found;
    if (!std::regex_search(words, found, counted)) {
        return false;
    }
    const auto signedCount = [&](int number, int sign) {
        return std::stoi(found[number]) * (found[sign] == "more" ? 1 : -1);
    };
    const int least = signedCount(1, 2);
    const int most = found[3].matched ? signedCount(3, 4) : least;
    return (more >= least && more <= most) || (more == 0 && words.rfind(sometimes, 0) == 0);
}

// The note, a line a group of desktops that differ alike: "- NAMES: WORDS."
using Notes = std::map<std::string, std::string>;

Notes readNotes(const std::string &block) {
    Notes notes;
    const std::regex entry("- (.*?): (.*)\\.");
    for (const std::string &line : walkthrough::linesOf(block)) {
        std::smatch found;
        if (!std::regex_match(line, found, entry)) {
            continue;
        }
        const std::string names = found[1];
        for (size_t start = 0; start <= names.size();) {
            const size_t comma = std::min(names.find(", ", start), names.size());
            notes[names.substr(start, comma - start)] = found[2];
            start = comma + 2;
        }
    }
    return notes;
}

// In the suite's order of desktops, the ones not here last.
std::string writeNotes(const Notes &notes) {
    std::vector<std::string> order;
    for (const Desktop &desktop : desktops()) {
        order.push_back(desktop.name);
    }
    for (const auto &[name, words] : notes) {
        if (std::find(order.begin(), order.end(), name) == order.end()) {
            order.push_back(name);
        }
    }
    std::vector<std::pair<std::string, std::string>> groups;
    for (const std::string &name : order) {
        if (!notes.count(name)) {
            continue;
        }
        const std::string &words = notes.at(name);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto &each) { return each.second == words; });
        if (group == groups.end()) {
            groups.push_back({name, words});
        } else {
            group->first += ", " + name;
        }
    }
    std::string block;
    for (const auto &[names, words] : groups) {
        block += "- " + names + ": " + words + ".\n";
    }
    return block;
}

// The words of one difference in a note, by the line they are about.
std::map<std::string, std::string> wordsByLine(const std::string &note) {
    std::map<std::string, std::string> byLine;
    const std::regex quoted("\"(.*)\"");
    for (size_t start = 0; start < note.size();) {
        const size_t end = std::min(note.find("; ", start), note.size());
        const std::string words = note.substr(start, end - start);
        std::smatch found;
        if (std::regex_search(words, found, quoted)) {
            byLine[found[1]] = words;
        }
        start = end + 2;
    }
    return byLine;
}

// How one start's difference does not fit the note's words; nothing if it
// does. Every line noted, and every line that differed, must have differed
// as its words allow.
std::string misfit(const Difference &seen, const std::string &note) {
    const std::map<std::string, std::string> noted = wordsByLine(note);
    std::string complaint;
    for (const auto &[line, differing] : seen) {
        if (!noted.count(line)) {
            complaint += "printed \"" + line + "\" " + std::to_string(differing.range.least) +
                         " more times than the bare server, which the note does not say\n";
        }
    }
    for (const auto &[line, words] : noted) {
        const int more = seen.count(line) ? seen.at(line).range.least : 0;
        if (!allows(words, more)) {
            complaint += "printed \"" + line + "\" " + std::to_string(more) +
                         " more times than the bare server\n";
        }
    }
    return complaint;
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
    Notes notes = readNotes(*block);
    const std::string &name = GetParam().name;
    if (recording()) {
        std::vector<std::string> reports;
        for (int run = 0; run < recordedStarts; ++run) {
            reports.push_back(startAgain());
        }
        notes[name] = describe(differenceOf(*bare, reports), *bare, recordedStarts);
        walkthrough::writeDifferencesBlock("start-up", writeNotes(notes));
        return;
    }
    ASSERT_TRUE(notes.count(name)) << "no note for " << name << "; " << walkthrough::staleDocument;
    // A start must fit the note; where the note has a line come only now and
    // then, a start that fits is looked for among three.
    const bool nowAndThen = notes.at(name).find(sometimes) != std::string::npos;
    std::string complaint;
    for (int run = 0; run < (nowAndThen ? 3 : 1); ++run) {
        const std::string report = startAgain();
        complaint = misfit(differenceOf(*bare, {report}), notes.at(name));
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
