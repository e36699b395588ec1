// What the README and the manual page both say, read from each and compared,
// so that one cannot drift from the other unseen: the toolkit's options and
// the exit statuses; the version, which CMakeLists.txt, NEWS and the
// package changelog each name, with one entry per version in both of those;
// and the timings under Wine that the README quotes from the benchmark's
// tables.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string contents(const std::string &file) {
    std::ifstream in(std::string(QUILLMERE_SOURCE_DIR) + "/" + file);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// From the first line holding `from` up to the next line holding `to`.
std::string between(const std::string &text, const std::string &from, const std::string &to) {
    const size_t start = text.find(from);
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> matches(const std::string &text, const std::string &pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), expression);
         match != std::sregex_iterator(); ++match) {
        found.push_back((*match)[1]);
    }
    return found;
}

std::set<std::string> asSet(const std::vector<std::string> &items) {
    return {items.begin(), items.end()};
}

std::multiset<std::string> asMultiset(const std::vector<std::string> &items) {
    return {items.begin(), items.end()};
}

const std::string readme = contents("README.md");
const std::string manual = contents("docs/quillmere.1");

TEST(Documents, TheReadmeAndTheManualNameTheSameToolkitOptions) {
    const std::set<std::string> inReadme =
        asSet(matches(between(readme, "which takes its own", "Any other argument"), "`(-[a-z]+)"));
    const std::set<std::string> inManual = asSet(
        matches(between(manual, "which takes its own options", ".SH OUTPUT"), R"(\\-([a-z]+))"));
    ASSERT_FALSE(inReadme.empty());
    std::set<std::string> manualsWithDash;
    for (const std::string &option : inManual) {
        manualsWithDash.insert("-" + option);
    }
    EXPECT_EQ(inReadme, manualsWithDash);
}

TEST(Documents, TheReadmeAndTheManualGiveTheSameExitStatuses) {
    const std::multiset<std::string> inReadme =
        asMultiset(matches(between(readme, "## Exit status", "\n## "), R"(\n\| (\d+) \|)"));
    const std::multiset<std::string> inManual = asMultiset(
        matches(between(manual, ".SH EXIT STATUS", ".SH ENVIRONMENT"), R"(\.TP\n\.B (\d+)\n)"));
    ASSERT_FALSE(inReadme.empty());
    EXPECT_EQ(inReadme, inManual);
}

TEST(Documents, NewsAndThePackageChangelogAgreeOnTheVersionAndTheirEntries) {
    const std::string news = contents("NEWS");
    const std::string changelog = contents("packaging/changelog");
    const std::vector<std::string> newsVersions = matches(news, R"(\n## (\d+\.\d+\.\d+)\n)");
    const std::vector<std::string> changelogVersions =
        matches(changelog, R"((?:^|\n)quillmere \((\d+\.\d+\.\d+)\))");
    ASSERT_FALSE(newsVersions.empty());
    EXPECT_EQ(newsVersions.front(), QUILLMERE_VERSION);
    EXPECT_EQ(newsVersions, changelogVersions);
    // Each version's items, a bullet each, counted in both.
    for (size_t version = 0; version < newsVersions.size(); ++version) {
        SCOPED_TRACE(newsVersions[version]);
        const std::string inNews = between(news, "## " + newsVersions[version] + "\n", "\n## ");
        const std::string inChangelog =
            between(changelog, "quillmere (" + newsVersions[version] + ")", "\n -- ");
        EXPECT_EQ(matches(inNews, R"(\n(- ))").size(), matches(inChangelog, R"(\n(  \* ))").size());
    }
}

// A row's cells in docs/benchmarks.md after its measure: quillmere's
// figure, then the other program's, each its median alone.
std::vector<std::string> benchmarkMedians(const std::string &measure) {
    const std::string row = between(contents("docs/benchmarks.md"), "| " + measure + " |", "\n");
    return matches(row, R"(\| (?:[a-z ]+: )?([0-9.]+ ms))");
}

// The README's late left line under Wine is the benchmark's, as last made:
// quillmere's over the frame against the floor's, and straight out of a
// subwindow.
TEST(Documents, TheReadmeGivesWinesLateLeftLineAsTheBenchmarkMeasuredIt) {
    const std::vector<std::string> overTheFrame =
        benchmarkMedians("under Wine, left line after the pointer goes out over the frame");
    const std::vector<std::string> straightOut = benchmarkMedians(
        "under Wine, left line after the pointer goes straight out of subwindow 1");
    ASSERT_EQ(overTheFrame.size(), 2U);
    ASSERT_EQ(straightOut.size(), 1U);
    // As one line: the README wraps its sentences.
    const std::string sentence = std::regex_replace(
        between(readme, "Under Wine the way out is seen late", "\n- "), std::regex(R"(\s+)"), " ");
    EXPECT_NE(sentence.find(overTheFrame[0] + " going out over the frame, against " +
                            overTheFrame[1] + " for the floor"),
              std::string::npos)
        << sentence;
    EXPECT_NE(sentence.find(straightOut[0] + " straight out of a subwindow"), std::string::npos)
        << sentence;
}

} // namespace
