#pragma once

// The suite's tables of desktops, text files of a row a line, which the
// harness and scripts/lib/packages.sh both read.

#include <string>
#include <vector>

// The rows of the table at `path`, without its comments ("#" lines) and
// blank lines; std::runtime_error where it cannot be read.
std::vector<std::string> tableRows(const std::string &path);
