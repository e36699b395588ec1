// The start-up notes' words, from differences and back.

#include "walkthrough/notes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <regex>

#include "walkthrough/document.h"

namespace walkthrough {
namespace {

// Turns the differences between start-up reports into a note's words, and holds later starts to
// those words. differenceOf compares how often lines come, not where, so the same lines in another
// order make no difference. describe words the result, writeNotes and readNotes carry the words to
// and from list lines, and misfit parses them to judge one start. The wording is thus a format: a
// change in describe needs matching changes in allows and wordsByLine.
std::map<std::string, int> countLines(const std::string &report) {
    std::map<std::string, int> counts;
    for (const std::string &line : walkthrough::linesOf(report)) {
        ++counts[line];
    }
    return counts;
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
    // A range on both sides of zero is neither more nor fewer, so it has its own words. Otherwise
    // both ends share a sign and that of the most decides: 1 to 2 on a line the bare server prints
    // gives "again", -2 to -1 gives "without".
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

// Whether a start whose line came `more` times more than on the bare server
// is one the words allow: within the noted range, or, for a line noted as
// coming now and then, not at all.
bool allows(const std::string &words, int more) {
    // Anchored at the end, so that parentheses inside the quoted line are not taken for the count.
    // The second number is optional: "(1 more)" allows just 1, "(2 fewer to 1 more)" allows -2
    // through 1.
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

// The words of one difference in a note, by the line they are about.
std::map<std::string, std::string> wordsByLine(const std::string &note) {
    std::map<std::string, std::string> byLine;
    // Greedy, so a line that itself holds quotes is taken up to the last quote in its words. Words
    // without quotes, such as "the same lines", add no entry.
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

} // namespace

Difference differenceOf(const std::string &bare, const std::vector<std::string> &reports) {
    const std::map<std::string, int> bareCounts = countLines(bare);
    std::vector<std::map<std::string, int>> counts;
    std::map<std::string, int> every = bareCounts;
    for (const std::string &report : reports) {
        counts.push_back(countLines(report));
        // Only the keys matter here, so it does no harm that insert keeps a count already present.
        // Their union lets a line missing from the bare report, or from some start, still be
        // compared, as 0.
        every.insert(counts.back().begin(), counts.back().end());
    }
    Difference difference;
    for (const auto &[line, unused] : every) {
        const int inBare = bareCounts.count(line) ? bareCounts.at(line) : 0;
        // The first start that differs replaces both extremes. Starts that do not differ stay out
        // of the range and show only in the count: differences of 0, 1 and 0 give the range 1 to 1
        // with starts at 1.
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

std::string describe(const Difference &difference, const std::string &bare, int starts) {
    if (difference.empty()) {
        return "the same lines";
    }
    const std::map<std::string, int> bareCounts = countLines(bare);
    std::string words;
    // The map gives the lines in sorted order, so equal differences get equal words, which
    // writeNotes relies on to group desktops.
    for (const auto &[line, differing] : difference) {
        words += (words.empty() ? "" : "; ") +
                 describe(line, differing, bareCounts.count(line) > 0, starts);
    }
    return words;
}

bool notedNowAndThen(const std::string &note) { return note.find(sometimes) != std::string::npos; }

Notes readNotes(const std::string &block) {
    Notes notes;
    // The names stop at the first ": ", and the words run to the line's final period, which is
    // dropped. Lines of another shape are passed over.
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

std::string writeNotes(const Notes &notes, std::vector<std::string> order) {
    // The order is a copy, so the names it lacks can be added at its end, alphabetically as the
    // map gives them. Without this their notes would be lost.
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

// Meant for the difference of a single start, where least and most are equal, so least alone
// serves as the count. The first pass finds lines the note leaves out. The second holds the noted
// lines to their words; one that did not differ counts as 0, which fails "(1 more)" but fits words
// that begin "now and then".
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

} // namespace walkthrough
