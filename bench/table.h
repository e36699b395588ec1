#pragma once

// The benchmark's figures, their statistics and the Markdown table: median
// and spread of each program's runs, the ratio, and whether each goal is met,
// with the reason written under the table for each goal that is missed.

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Goal {
    // As the table shows it; empty for a figure that has none.
    std::string text;
    // Whether quillmere's median meets it, given the other program's.
    std::function<bool(double ours, double theirs)> met;
    // Why it is missed, where it is.
    std::string whenMissed;
};

Goal ratioAtMost(double ratio, std::string whenMissed = {});
Goal noMoreThanTheOther(std::string whenMissed = {});
Goal none();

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
// The value below which `fraction` of the values lie, the nearest rank.
double percentile(std::vector<double> values, double fraction);

// The table, then a line for each goal that is missed, naming its rows.
std::string table(const std::vector<Figure> &figures);
