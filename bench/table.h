#pragma once

// The benchmark's figures, their statistics and the Markdown table: median
// and spread of each program's runs, the ratio of the two, round by round,
// with the interval of its median, and whether each goal is met, judged on
// that interval, with the reason written under the table for each goal that
// is missed where the benchmark measured one.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A goal is met where the median over the rounds of `score` (quillmere's
// figure set against the other program's of the same round) is at most
// `limit`, and missed only where the interval of that median lies wholly
// beyond it; in between the rounds do not tell.
struct Goal;

// What may make a goal missed, and the row that measures it: it is named
// under the table only where that row's rounds tell that quillmere has more
// of it than the program the missed row is set against.
struct Cause {
    std::string measure;
    // What the row counts, as the reason names it.
    std::string what;
};

struct Goal {
    // As the table shows it; empty for a figure that has none.
    std::string text;
    std::function<double(double ours, double theirs)> score;
    double limit = 0;
    Cause cause;
};

Goal ratioAtMost(double ratio, Cause cause = {});
// For figures of which more is better, such as events kept up with.
Goal ratioAtLeast(double ratio, Cause cause = {});
Goal noMoreThanTheOther(Cause cause = {});

struct Figure {
    std::string measure;
    std::string unit;
    Goal goal;
    // The program quillmere is set against.
    std::string other;
    // Each run's value, by program.
    std::map<std::string, std::vector<double>> samples;
};

double median(std::vector<double> values);

// The interval that holds the median of the population the values were drawn
// from, at 95 % or, with fewer than six values, from the least to the
// greatest: the order statistics that a binomial count of values on either
// side puts there.
std::pair<double, double> medianInterval(std::vector<double> values);
// The value below which `fraction` of the values lie, the nearest rank.
double percentile(std::vector<double> values, double fraction);

// One run of the benchmark: each row's rounds in that run.
using RunFigures = std::vector<Figure>;

// The table of one run or several: each row's figures over the rounds of
// every run, and its goal met or missed only where every run that measured
// it, judged on its own rounds, says so; undecided otherwise, with each
// run's verdict in brackets where there are several. Then a line for each goal
// that is missed, naming its rows; std::invalid_argument where a goal's
// cause names a row the table has not.
std::string table(const std::vector<RunFigures> &runs);
inline std::string table(const RunFigures &figures) {
    return table(std::vector<RunFigures>{figures});
}

// Where the tables of a shorter run (`shortRun`) disagree with those they
// are held against (`kept`), both as table() writes them: a row in one and
// not the other, or a row met in one and missed in the other; a line for
// each, none where they agree.
std::vector<std::string> disagreements(const std::string &kept, const std::string &shortRun);
