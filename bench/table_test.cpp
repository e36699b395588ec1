#include <gtest/gtest.h>

#include "table.h"

namespace {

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

// Only rows that miss their goal are explained, each reason once, naming
// every row it explains.
TEST(BenchmarkTable, ExplainsExactlyTheRowsThatMissTheirGoals) {
    const Goal cheap = ratioAtMost(1.10, "printing costs.");
    const std::vector<Figure> figures = {
        {"keys", "ms", cheap, "floor", {{"quillmere", {105}}, {"floor", {100}}}},
        {"drags, terminal", "ms", cheap, "floor", {{"quillmere", {150}}, {"floor", {100}}}},
        {"drags, file", "ms", cheap, "floor", {{"quillmere", {120}}, {"floor", {100}}}},
        {"repaints", "", noMoreThanTheOther(), "floor", {{"quillmere", {2}}, {"floor", {1}}}},
        {"latency", "µs", Goal{}, "xev", {{"quillmere", {150}}, {"xev", {100}}}},
    };
    const std::string text = table(figures);
    EXPECT_NE(text.find("| keys | 105 ms | floor: 100 ms | 1.050 | ≤ 1.10 |\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("| drags, terminal | 150 ms | floor: 100 ms | 1.500 | ≤ 1.10, missed |"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("- drags, terminal; drags, file: printing costs.\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("- repaints: not explained yet.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("- keys"), std::string::npos) << text;
    EXPECT_EQ(text.find("- latency"), std::string::npos) << text;
}

TEST(BenchmarkTable, SaysNothingUnderATableWhoseGoalsAreAllMet) {
    const std::vector<Figure> figures = {
        {"idle", "ms", noMoreThanTheOther(), "floor", {{"quillmere", {0}}, {"floor", {0}}}},
    };
    EXPECT_EQ(table(figures).find("misses"), std::string::npos);
}

} // namespace
