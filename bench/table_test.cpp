// The benchmark's statistics and table: verdicts, intervals and the causes
// named.

#include <gtest/gtest.h>

#include "table.h"

namespace {

const std::string header = "| measure | quillmere | other | quillmere / other | goal |\n"
                           "|---|---|---|---|---|\n";

TEST(BenchmarkStatistics, MedianAndNearestRankPercentile) {
    EXPECT_EQ(median({5, 1, 3}), 3);
    EXPECT_EQ(median({}), 0);
    std::vector<double> hundred;
    for (int value = 1; value <= 100; ++value) {
        hundred.push_back(value);
    }
    EXPECT_EQ(percentile(hundred, 0.95), 95);
    EXPECT_EQ(percentile(hundred, 1.0), 100);
    EXPECT_EQ(percentile({7}, 0.95), 7);
}

TEST(BenchmarkStatistics, TheMediansIntervalWidensToTheExtremesForFewRounds) {
    EXPECT_EQ(medianInterval({3, 1, 2}), (std::pair<double, double>{1, 3}));
    // Nine rounds: one left out at each end (96 %).
    EXPECT_EQ(medianInterval({9, 1, 8, 2, 7, 3, 6, 4, 5}), (std::pair<double, double>{2, 8}));
    std::vector<double> twenty;
    for (int value = 1; value <= 20; ++value) {
        twenty.push_back(value);
    }
    // Twenty: five left out at each end, as a binomial table has it.
    EXPECT_EQ(medianInterval(twenty), (std::pair<double, double>{6, 15}));
}

// Only rows that miss their goal are explained, each reason once, naming
// every row it explains; a row whose rounds reach the goal is undecided, and
// one with no reason measured says so.
TEST(BenchmarkTable, ExplainsExactlyTheRowsThatMissTheirGoals) {
    const Goal cheap = ratioAtMost(1.10, {"writes", "the report's writes"});
    const std::vector<Figure> figures = {
        {"keys", "ms", cheap, "floor", {{"quillmere", {105}}, {"floor", {100}}}},
        {"drags, terminal", "ms", cheap, "floor", {{"quillmere", {150}}, {"floor", {100}}}},
        {"drags, file",
         "ms",
         cheap,
         "floor",
         {{"quillmere", {120, 130, 125}}, {"floor", {100, 100, 100}}}},
        {"drags, pipe",
         "ms",
         cheap,
         "floor",
         {{"quillmere", {100, 130, 125}}, {"floor", {100, 100, 100}}}},
        {"repaints", "", noMoreThanTheOther(), "floor", {{"quillmere", {2}}, {"floor", {1}}}},
        {"repaints per resize", "", Goal{}, "floor", {{"quillmere", {1, 1.1, 1}}, {"floor", {0}}}},
        {"latency", "µs", Goal{}, "xev", {{"quillmere", {150}}, {"xev", {100}}}},
        {"writes",
         "",
         Goal{},
         "plain Xlib",
         {{"quillmere", {2000, 2000, 2000}},
          {"floor", {0, 0, 0}},
          {"plain Xlib", {1000, 1000, 1000}}}},
    };
    EXPECT_EQ(
        table(figures),
        header +
            "| keys | 105 ms | floor: 100 ms | 1.050 | ≤ 1.10 |\n"
            "| drags, terminal | 150 ms | floor: 100 ms | 1.500 | ≤ 1.10, missed |\n"
            "| drags, file | 125 ms (120–130) | floor: 100 ms | 1.250 (1.200–1.300) | ≤ 1.10, "
            "missed |\n"
            "| drags, pipe | 125 ms (100–130) | floor: 100 ms | 1.250 (1.000–1.300) | ≤ 1.10, "
            "undecided |\n"
            "| repaints | 2 | floor: 1 | 2.000 | no more, missed |\n"
            "| repaints per resize | 1.00 (1.00–1.10) | floor: 0 | – |  |\n"
            "| latency | 150 µs | xev: 100 µs | 1.500 |  |\n"
            "| writes | 2000 | plain Xlib: 1000 | 2.000 |  |\n"
            "\nWhere a figure misses its goal:\n\n"
            "- drags, terminal; drags, file: the report's writes: writes, 2000 against floor: 0.\n"
            "- repaints: the benchmark does not measure why.\n");
}

// A cause is named against the program the missed row is set against, and
// only where its own rounds tell that quillmere has more of it.
TEST(BenchmarkTable, NamesACauseOnlyWhereItsRoundsShowQuillmereHasMore) {
    const Goal fast = ratioAtLeast(0.90, {"writes", "the report's writes"});
    const auto withWrites = [&fast](std::vector<double> ours, std::vector<double> theirs) {
        return std::vector<Figure>{
            {"events kept up with",
             "/s",
             fast,
             "plain Xlib",
             {{"quillmere", {50, 60, 55}}, {"plain Xlib", {100, 100, 100}}}},
            {"writes", "", Goal{}, "plain Xlib", {{"quillmere", ours}, {"plain Xlib", theirs}}},
        };
    };
    const std::string missedRow = "| events kept up with | 55 /s (50–60) | plain Xlib: 100 /s | "
                                  "0.550 (0.500–0.600) | ≥ 0.90, "
                                  "missed |\n";
    EXPECT_EQ(table(withWrites({2000, 2000, 2000}, {1000, 1000, 1000})),
              header + missedRow + "| writes | 2000 | plain Xlib: 1000 | 2.000 |  |\n" +
                  "\nWhere a figure misses its goal:\n\n- events kept up with: the report's "
                  "writes: writes, 2000 against plain Xlib: 1000.\n");
    // One round of three with fewer writes: its rounds do not tell.
    EXPECT_EQ(table(withWrites({2000, 900, 2000}, {1000, 1000, 1000})),
              header + missedRow +
                  "| writes | 2000 (900–2000) | plain Xlib: 1000 | 2.000 (0.900–2.000) |  |\n" +
                  "\nWhere a figure misses its goal:\n\n- events kept up with: the benchmark "
                  "does not measure why.\n");
    const std::vector<Figure> keptUp = {
        {"events kept up with",
         "/s",
         ratioAtLeast(0.90),
         "plain Xlib",
         {{"quillmere", {95, 85, 99}}, {"plain Xlib", {100, 100, 100}}}},
    };
    EXPECT_EQ(table(keptUp), header +
                                 "| events kept up with | 95 /s (85–99) | plain Xlib: 100 /s | "
                                 "0.950 (0.850–0.990) | ≥ 0.90 |\n");
}

// A cause is found by its row's name: one that names no row is a mistake in
// the benchmark, not a reason it did not measure.
TEST(BenchmarkTable, RefusesACauseThatNamesNoRow) {
    const std::vector<Figure> figures = {
        {"events kept up with",
         "/s",
         ratioAtLeast(0.90, {"write calls", "the report's writes"}),
         "plain Xlib",
         {{"quillmere", {50}}, {"plain Xlib", {100}}}},
        {"writes", "", Goal{}, "plain Xlib", {{"quillmere", {2000}}, {"plain Xlib", {1000}}}},
    };
    EXPECT_THROW(table(figures), std::invalid_argument);
}

TEST(BenchmarkTable, SaysNothingUnderATableWhoseGoalsAreAllMet) {
    const std::vector<Figure> figures = {
        {"idle", "ms", noMoreThanTheOther(), "floor", {{"quillmere", {0}}, {"floor", {0}}}},
    };
    EXPECT_EQ(table(figures), header + "| idle | 0 ms | floor: 0 ms | = | no more |\n");
}

// Over several runs a goal is met or missed only where every run, on its
// own rounds, says so; the rounds are pooled for the figures.
TEST(BenchmarkTable, DecidesAGoalOnlyWhereEveryRunAgrees) {
    const Goal cheap = ratioAtMost(1.10);
    const auto run = [&cheap](std::vector<double> ours) {
        return RunFigures{
            {"keys", "ms", cheap, "floor", {{"quillmere", ours}, {"floor", {100, 100}}}}};
    };
    EXPECT_EQ(table(std::vector<RunFigures>{run({105, 100}), run({108, 102}), run({90, 110})}),
              header + "| keys | 102 ms (90–110) | floor: 100 ms | 1.020 (0.900–1.100) | "
                       "≤ 1.10 |\n");
    EXPECT_EQ(table(std::vector<RunFigures>{run({105, 100}), run({130, 140}), run({120, 102})}),
              header + "| keys | 105 ms (100–140) | floor: 100 ms | 1.050 (1.000–1.400) | "
                       "≤ 1.10, undecided (met, missed, met) |\n");
    EXPECT_EQ(table(std::vector<RunFigures>{run({130, 140}), run({150, 120})}),
              header + "| keys | 130 ms (120–150) | floor: 100 ms | 1.300 (1.200–1.500) | "
                       "≤ 1.10, missed |\n\nWhere a figure misses its goal:\n\n- keys: the "
                       "benchmark does not measure why.\n");
}

// A short run disagrees where a row is in one table and not the other, or
// where one says met and the other missed; undecided, on either side, and
// rows with no goal agree with anything.
TEST(BenchmarkTable, AShortRunDisagreesOnlyWithWhatIsDecided) {
    const auto row = [](const std::string &measure, const std::string &goal) {
        return "| " + measure + " | 1 ms | floor: 1 ms | 1.000 | " + goal + " |\n";
    };
    const std::string kept = header + row("keys", "≤ 1.10") + row("drags", "≤ 1.10, missed") +
                             row("idle", "≤ 1.05, undecided (met, missed, met)") +
                             row("latency", "") + "\n## Windows, under Wine\n\n" + header +
                             row("under Wine, drags", "≤ 1.10");
    EXPECT_EQ(disagreements(kept, kept), std::vector<std::string>{});
    const std::string agreeing = header + row("keys", "≤ 1.10, undecided") +
                                 row("drags", "≤ 1.10, missed") + row("idle", "≤ 1.05, missed") +
                                 row("latency", "") + header + row("under Wine, drags", "≤ 1.10");
    EXPECT_EQ(disagreements(kept, agreeing), std::vector<std::string>{});
    const std::string contrary = header + row("keys", "≤ 1.10, missed") + row("drags", "≤ 1.10") +
                                 row("idle", "≤ 1.05") + row("start-up", "") + header +
                                 row("under Wine, drags", "≤ 1.10");
    EXPECT_EQ(disagreements(kept, contrary),
              (std::vector<std::string>{"drags: missed, but met in the short run",
                                        "keys: met, but missed in the short run",
                                        "latency: not in the short run",
                                        "start-up: not in the kept table"}));
}

} // namespace
