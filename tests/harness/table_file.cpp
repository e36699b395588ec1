// The suite's tables of desktops, read row by row.

#include "harness/table_file.h"

#include <fstream>
#include <stdexcept>

std::vector<std::string> tableRows(const std::string &path) {
    std::ifstream table(path);
    if (!table) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<std::string> rows;
    for (std::string line; std::getline(table, line);) {
        if (!line.empty() && line[0] != '#') {
            rows.push_back(line);
        }
    }
    return rows;
}
