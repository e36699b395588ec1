// The benchmark's statistics and its Markdown table, with the causes it names.

#include "table.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// Turns each program's samples into verdicts and a Markdown report. A goal holds a score, where
// lower is better, and a limit; verdict pairs the programs' runs by round, scores each pair and
// sets first the median, then the low end of its interval, against the limit. table refuses causes
// that name no row, writes the rows, then groups the missed ones under what reasonFor finds. The
// statistics sort copies of their values, so the samples keep the order of the rounds that the
// pairing relies on.
std::string goalText(const char *relation, double ratio) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << relation << " " << ratio;
    return text.str();
}

} // namespace

Goal ratioAtMost(double ratio, Cause cause) {
    return {goalText("≤", ratio),
            [](double ours, double theirs) {
                // Without a positive divisor there is no ratio: 0 against 0 scores 0 and passes, 5
                // against 0 scores infinity, beyond every finite limit.
                return theirs > 0 ? ours / theirs : ours <= theirs ? 0 : INFINITY;
            },
            ratio, std::move(cause)};
}

// Scored as the negated ratio, so that a lower score is better here too.
Goal ratioAtLeast(double ratio, Cause cause) {
    // The limit is negated with the score: for at least 0.90 it is -0.90, which 95 against 100
    // meets at -0.95 and 55 against 100 does not at -0.55.
    return {goalText("≥", ratio),
            [](double ours, double theirs) { return theirs > 0 ? -ours / theirs : 0; }, -ratio,
            std::move(cause)};
}

// A difference needs no divisor, so figures of 0 are judged like others, and equal figures meet
// the limit of 0.
Goal noMoreThanTheOther(Cause cause) {
    return {"no more", [](double ours, double theirs) { return ours - theirs; }, 0,
            std::move(cause)};
}

// The nearest rank is always one of the values: an even count gives the lower of the two in the
// middle, so 1, 2, 3, 4 gives 2 and not 2.5.
double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

std::pair<double, double> medianInterval(std::vector<double> values) {
    if (values.empty()) {
        return {0, 0};
    }
    std::sort(values.begin(), values.end());
    const size_t count = values.size();
    // How many values are left out below the interval, and as many above:
    // as many as keeps the chance that the median lies among them within
    // 2.5 % a side. The chances are the binomial's, at one half.
    size_t outside = 0;
    // The chance that exactly `outside` of the values fall below the median, here none of them;
    // `atMost` is the chance of that many or fewer.
    double exactly = std::pow(0.5, static_cast<double>(count));
    double atMost = exactly;
    // The bound keeps the low end from passing the high one. Three values never enter the loop and
    // keep their extremes.
    while (outside + 1 < count / 2) {
        // Each binomial term comes from the one before. For nine values, 1/512 and then 9/512 add
        // up to 0.0195, so one is left out at each end; 36/512 more would make 0.09, and the loop
        // stops.
        const double next =
            exactly * static_cast<double>(count - outside) / static_cast<double>(outside + 1);
        if (atMost + next > 0.025) {
            break;
        }
        exactly = next;
        atMost += next;
        ++outside;
    }
    return {values[outside], values[count - 1 - outside]};
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // Ranks count from 1 and indexes from 0: 0.95 of 100 values is rank 95, index 94. The clamp
    // raises the rank 0 of a zero fraction to 1.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

namespace {

// The median, and the lowest and highest run where they differ.
std::string describe(const std::vector<double> &values, const std::string &unit) {
    if (values.empty()) {
        return "–";
    }
    const double middle = median(values);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    std::ostringstream text;
    text << std::fixed;
    const auto whole = [](double value) { return value == std::floor(value); };
    // No decimals from 100 up or where all three numbers are whole, otherwise two for all of them:
    // 1, 1, 1.1 shows as 1.00 (1.00–1.10).
    text.precision(middle >= 100 || (whole(middle) && whole(*lowest) && whole(*highest)) ? 0 : 2);
    text << middle << (unit.empty() ? "" : " " + unit);
    if (*lowest != *highest) {
        text << " (" << *lowest << "–" << *highest << ")";
    }
    return text.str();
}

// Each round's pair of figures, in the order the rounds ran.
std::vector<std::pair<double, double>> rounds(const std::vector<double> &ours,
                                              const std::vector<double> &theirs) {
    std::vector<std::pair<double, double>> paired;
    // Runs beyond the shorter list have no partner and are left out.
    for (size_t round = 0; round < std::min(ours.size(), theirs.size()); ++round) {
        paired.push_back({ours[round], theirs[round]});
    }
    return paired;
}

// The median of the rounds' ratios, with its interval where the rounds differ.
std::string ratio(const std::vector<std::pair<double, double>> &paired) {
    std::vector<double> ratios;
    for (const auto &[ours, theirs] : paired) {
        // A single round without a positive divisor decides the whole cell, as no median can be
        // taken over a missing ratio.
        if (theirs <= 0) {
            return ours == 0 ? "=" : "–";
        }
        ratios.push_back(ours / theirs);
    }
    if (ratios.empty()) {
        return "–";
    }
    std::ostringstream text;
    text.precision(3);
    text << std::fixed << median(ratios);
    const auto [low, high] = medianInterval(ratios);
    if (low != high) {
        text << " (" << low << "–" << high << ")";
    }
    return text.str();
}

// Returns a reference, so a missing program needs an empty list that outlives the call; `find` is
// used because `[]` would insert and cannot be called on a const map.
const std::vector<double> &samplesOf(const Figure &figure, const std::string &program) {
    static const std::vector<double> noSamples;
    const auto found = figure.samples.find(program);
    return found == figure.samples.end() ? noSamples : found->second;
}

enum class Verdict { none, met, undecided, missed };

Verdict verdict(const Figure &figure) {
    // An empty function marks a row that is shown without being judged.
    if (!figure.goal.score) {
        return Verdict::none;
    }
    std::vector<double> scores;
    for (const auto &[ours, theirs] :
         rounds(samplesOf(figure, "quillmere"), samplesOf(figure, figure.other))) {
        scores.push_back(figure.goal.score(ours, theirs));
    }
    if (median(scores) <= figure.goal.limit) {
        return Verdict::met;
    }
    // The low end is the interval's most favourable score, so only when it too is over the limit
    // is the goal missed. Scores of 1.00, 1.25 and 1.30 against 1.10 have their median over but
    // their low end under: undecided.
    return medianInterval(scores).first > figure.goal.limit ? Verdict::missed : Verdict::undecided;
}

bool missed(const Figure &figure) { return verdict(figure) == Verdict::missed; }

const char *verdictText(Verdict judged) {
    return judged == Verdict::missed      ? ", missed"
           : judged == Verdict::undecided ? ", undecided"
                                          : "";
}

// Why `row` misses its goal, from the row that measures its cause, where
// that row's rounds tell that quillmere has more of it than the program
// `row` is set against; empty where the benchmark did not measure why.
std::string reasonFor(const Figure &row, const std::vector<Figure> &figures) {
    const auto cause = std::find_if(figures.begin(), figures.end(), [&row](const Figure &figure) {
        // The test for an empty name keeps a row without a cause from matching a row whose measure
        // is empty.
        return !row.goal.cause.measure.empty() && figure.measure == row.goal.cause.measure;
    });
    if (cause == figures.end()) {
        return "";
    }
    // The cause's row may hold samples of several programs; its own `other` stands in only where
    // the missed row's opponent has none there.
    const std::string &other = cause->samples.count(row.other) > 0 ? row.other : cause->other;
    std::vector<double> more;
    for (const auto &[ours, theirs] :
         rounds(samplesOf(*cause, "quillmere"), samplesOf(*cause, other))) {
        more.push_back(ours - theirs);
    }
    // Differences of 1000, -100 and 1000 have a median of 1000 but a low end of -100, so the cause
    // is not named.
    if (more.empty() || medianInterval(more).first <= 0) {
        return "";
    }
    return row.goal.cause.what + ": " + cause->measure + ", " +
           describe(samplesOf(*cause, "quillmere"), cause->unit) + " against " + other + ": " +
           describe(samplesOf(*cause, other), cause->unit) + ".";
}

} // namespace

std::string table(const std::vector<Figure> &figures) {
    // Checked before anything is written: a misspelt cause would otherwise read as one that was
    // not measured.
    for (const Figure &row : figures) {
        const std::string &named = row.goal.cause.measure;
        if (!named.empty() &&
            std::none_of(figures.begin(), figures.end(),
                         [&named](const Figure &figure) { return figure.measure == named; })) {
            throw std::invalid_argument("the cause of " + row.measure + " names no row: " + named);
        }
    }
    std::ostringstream text;
    text << "| measure | quillmere | other | quillmere / other | goal |\n"
         << "|---|---|---|---|---|\n";
    for (const Figure &row : figures) {
        const std::vector<double> &ours = samplesOf(row, "quillmere");
        const std::vector<double> &theirs = samplesOf(row, row.other);
        text << "| " << row.measure << " | " << describe(ours, row.unit) << " | " << row.other
             << ": " << describe(theirs, row.unit) << " | " << ratio(rounds(ours, theirs)) << " | "
             << row.goal.text << verdictText(verdict(row)) << " |\n";
    }
    // Rows that miss for one reason are named together, in the table's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> reasons;
    for (const Figure &row : figures) {
        if (!missed(row)) {
            continue;
        }
        const std::string why = reasonFor(row, figures);
        // A linear search keeps the reasons in order of first appearance. The empty reason is a
        // key like the others, so unexplained rows share one line.
        const auto reason = std::find_if(reasons.begin(), reasons.end(),
                                         [&why](const auto &entry) { return entry.first == why; });
        if (reason == reasons.end()) {
            reasons.push_back({why, {row.measure}});
        } else {
            reason->second.push_back(row.measure);
        }
    }
    if (!reasons.empty()) {
        text << "\nWhere a figure misses its goal:\n\n";
    }
    for (const auto &[why, measures] : reasons) {
        text << "-";
        for (size_t index = 0; index < measures.size(); ++index) {
            text << (index == 0 ? " " : "; ") << measures[index];
        }
        text << ": " << (why.empty() ? "the benchmark does not measure why." : why) << "\n";
    }
    return text.str();
}
