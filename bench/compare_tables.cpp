// Holds the tables of a short run of the benchmark against those kept in
// docs/benchmarks.md: every row in both, and no goal met in one and missed
// in the other. Exits 1, naming each row, where they disagree.
// Usage:
//   compare_tables KEPT_TABLES SHORT_RUN_TABLES

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "table.h"

namespace {

std::string contentsOf(const char *path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: compare_tables KEPT_TABLES SHORT_RUN_TABLES\n";
        return 2;
    }
    const std::string kept = contentsOf(argv[1]);
    const std::string shortRun = contentsOf(argv[2]);
    if (kept.empty() || shortRun.empty()) {
        std::cerr << "compare_tables: " << (kept.empty() ? argv[1] : argv[2])
                  << " is empty or cannot be read\n";
        return 2;
    }
    const std::vector<std::string> found = disagreements(kept, shortRun);
    for (const std::string &line : found) {
        std::cerr << argv[2] << " against " << argv[1] << ": " << line << "\n";
    }
    return found.empty() ? 0 : 1;
}
