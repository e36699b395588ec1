// The start-up notes' words, read, written and held against a start.

#include <gtest/gtest.h>

#include "walkthrough/notes.h"

namespace {

using walkthrough::describe;
using walkthrough::differenceOf;
using walkthrough::misfit;

// Checks the notes' words both ways: starts are put into words and held to them again, other
// starts must be refused, and notes written as list lines must read back unchanged. The expected
// counts rest on this report, with A once and B twice, so changing it changes what the rows should
// say.
const std::string bare = "A\nB\nB\n";

struct Described {
    const char *name;
    std::vector<std::string> starts;
    std::string words;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// Described.
void PrintTo(const Described &row, std::ostream *out) { *out << row.name; }

class NoteWords : public testing::TestWithParam<Described> {};

// Each row's words fit each of its starts, and only those.
TEST_P(NoteWords, SayHowTheStartsDifferAndFitThem) {
    const Described &row = GetParam();
    const int starts = static_cast<int>(row.starts.size());
    EXPECT_EQ(describe(differenceOf(bare, row.starts), bare, starts), row.words);
    for (const std::string &start : row.starts) {
        // One start is held to words made from all of them: in NowAndThen the two bare starts must
        // fit although C did not come.
        EXPECT_EQ(misfit(differenceOf(bare, {start}), row.words), "") << start;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NoteWords,
    testing::Values(Described{"Same", {bare, bare}, "the same lines"},
                    Described{"Also", {bare + "C\n", bare + "C\n"}, "also \"C\" (1 more)"},
                    Described{"AgainByARange",
                              {bare + "B\n", bare + "B\nB\n"},
                              "\"B\" again (1 more to 2 more)"},
                    Described{"Without", {"B\nB\n"}, "without \"A\" (1 fewer)"},
                    Described{"NowAndThen",
                              {bare, bare + "C\n", bare},
                              "now and then also \"C\" (1 more, in 1 of 3 starts)"}),
    [](const testing::TestParamInfo<Described> &info) { return info.param.name; });

TEST(NoteWords, DoNotFitAStartThatDiffersOtherwise) {
    // C missing counts as 0 where the words ask for 1. Next, D is not noted and C is missing too;
    // then C comes twice, above the range.
    EXPECT_NE(misfit(differenceOf(bare, {bare}), "also \"C\" (1 more)"), "");
    EXPECT_NE(misfit(differenceOf(bare, {bare + "D\n"}), "also \"C\" (1 more)"), "");
    EXPECT_NE(misfit(differenceOf(bare, {bare + "C\nC\n"}), "also \"C\" (1 more)"), "");
    EXPECT_EQ(misfit(differenceOf(bare, {bare}), "the same lines"), "");
}

TEST(Notes, ReadBackWhatIsWrittenGroupingDesktopsThatDifferAlike) {
    const walkthrough::Notes notes = {{"openbox", "the same lines"},
                                      {"icewm", "the same lines"},
                                      {"weston", "also \"C\" (1 more)"}};
    // The order leaves out icewm, yet it comes before weston, because its words are the same as
    // openbox's and it joins that group.
    const std::string written = walkthrough::writeNotes(notes, {"openbox", "weston"});
    EXPECT_EQ(written, "- openbox, icewm: the same lines.\n- weston: also \"C\" (1 more).\n");
    EXPECT_EQ(walkthrough::readNotes(written), notes);
}

} // namespace
