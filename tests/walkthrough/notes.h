#pragma once

// The notes under the walkthrough's start-up block: how each desktop's
// start-up report differs from the bare server's, in words, read and
// written. A note is a line for a group of desktops that differ alike,
// "- NAMES: WORDS.", the words "the same lines" or, for each line that
// differs, "also" a line the bare server does not print, "again" one it
// prints fewer times, "without" one it prints more, with how many times
// more or fewer; "now and then" where only some starts differed so, with
// how many did.

#include <map>
#include <string>
#include <vector>

namespace walkthrough {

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

Difference differenceOf(const std::string &bare, const std::vector<std::string> &reports);

// The difference over `starts` starts in a note's words.
std::string describe(const Difference &difference, const std::string &bare, int starts);

// Whether the words note a line that comes now and then.
bool notedNowAndThen(const std::string &note);

// Each desktop's words, by name.
using Notes = std::map<std::string, std::string>;

Notes readNotes(const std::string &block);

// The notes' lines, desktops that differ alike together, in `order`, the
// desktops it does not name last.
std::string writeNotes(const Notes &notes, std::vector<std::string> order);

// How one start's difference does not fit the note's words; nothing if it
// does. Every line noted, and every line that differed, must have differed
// as its words allow.
std::string misfit(const Difference &seen, const std::string &note);

} // namespace walkthrough
