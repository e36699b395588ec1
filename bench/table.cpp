#include "table.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

Goal ratioAtMost(double ratio, std::string whenMissed) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << "≤ " << ratio;
    return {text.str(),
            [ratio](double ours, double theirs) {
                return theirs > 0 ? ours / theirs <= ratio : ours <= theirs;
            },
            std::move(whenMissed)};
}

Goal noMoreThanTheOther(std::string whenMissed) {
    return {"no more", [](double ours, double theirs) { return ours <= theirs; },
            std::move(whenMissed)};
}

Goal none() { return {}; }

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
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
    text.precision(middle >= 100 || middle == std::floor(middle) ? 0 : 2);
    text << middle << (unit.empty() ? "" : " " + unit);
    if (*lowest != *highest) {
        text << " (" << *lowest << "–" << *highest << ")";
    }
    return text.str();
}

std::string ratio(double ours, double theirs) {
    if (theirs <= 0) {
        return ours == 0 ? "=" : "–";
    }
    std::ostringstream text;
    text.precision(3);
    text << std::fixed << ours / theirs;
    return text.str();
}

const std::vector<double> &samplesOf(const Figure &figure, const std::string &program) {
    static const std::vector<double> noSamples;
    const auto found = figure.samples.find(program);
    return found == figure.samples.end() ? noSamples : found->second;
}

bool missed(const Figure &figure) {
    return figure.goal.met && !figure.goal.met(median(samplesOf(figure, "quillmere")),
                                               median(samplesOf(figure, figure.other)));
}

} // namespace

std::string table(const std::vector<Figure> &figures) {
    std::ostringstream text;
    text << "| measure | quillmere | other | quillmere / other | goal |\n"
         << "|---|---|---|---|---|\n";
    for (const Figure &row : figures) {
        const std::vector<double> &ours = samplesOf(row, "quillmere");
        const std::vector<double> &theirs = samplesOf(row, row.other);
        text << "| " << row.measure << " | " << describe(ours, row.unit) << " | " << row.other
             << ": " << describe(theirs, row.unit) << " | " << ratio(median(ours), median(theirs))
             << " | " << row.goal.text << (missed(row) ? ", missed" : "") << " |\n";
    }
    // Rows that miss for one reason are named together, in the table's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> reasons;
    for (const Figure &row : figures) {
        if (!missed(row)) {
            continue;
        }
        const auto reason = std::find_if(reasons.begin(), reasons.end(), [&row](const auto &entry) {
            return entry.first == row.goal.whenMissed;
        });
        if (reason == reasons.end()) {
            reasons.push_back({row.goal.whenMissed, {row.measure}});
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
        text << ": " << (why.empty() ? "not explained yet." : why) << "\n";
    }
    return text.str();
}
