// callgrind's instruction counts of a run, in all and inside the drag handlers.

#include "instructions.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A line of callgrind_annotate's inclusive listing reads
// "   1,234 (5.67%)  file:function(parameters) [object]".
bool listsOneOf(const std::string &line, const std::vector<std::string> &functions) {
    const size_t file = line.find("%)  ");
    // If the percentage marker is absent, the search for the colon starts at npos and finds
    // nothing, so the test below turns away headings and other lines without counts.
    const size_t colon = line.find(':', file);
    if (file == std::string::npos || colon == std::string::npos) {
        return false;
    }
    const std::string function = line.substr(colon + 1);
    return std::any_of(functions.begin(), functions.end(), [&function](const std::string &name) {
        // The added parenthesis makes the whole name match: "mainMotion" takes "mainMotion(int,
        // int)" but not "mainMotionOther(int)".
        return function.rfind(name + "(", 0) == 0;
    });
}

double leadingCount(std::string line) {
    // std::stod stops at the first character that is not part of a number, so "1,234 (5.67%)"
    // would give 1 with its comma left in; without it, 1234.
    line.erase(std::remove(line.begin(), line.end(), ','), line.end());
    return std::stod(line);
}

double inclusiveIn(const std::string &profile, const std::vector<std::string> &functions) {
    if (functions.empty()) {
        return 0;
    }
    const std::unique_ptr<FILE, int (*)(FILE *)> listing(
        popen(("callgrind_annotate --inclusive=yes --threshold=100 " + profile).c_str(), "r"),
        pclose);
    double counted = 0;
    char line[4096];
    // A failed popen leaves the pointer null, which skips the loop and gives 0.
    while (listing && fgets(line, sizeof line, listing.get()) != nullptr) {
        if (listsOneOf(line, functions)) {
            counted += leadingCount(line);
        }
    }
    return counted;
}

} // namespace

Instructions instructions(const Subject &subject, const Work &batch, const Work &setUp,
                          const std::vector<std::string> &functions) {
    char name[] = "/tmp/quillmere-callgrind-XXXXXX";
    // mkstemp fills in the name and creates the file; only the name is needed here, for callgrind
    // to write to.
    const int fd = mkstemp(name);
    close(fd);
    Session session(subject, Console::file,
                    {"valgrind", "--tool=callgrind", "--instr-atstart=no",
                     std::string("--callgrind-out-file=") + name});
    session.waitForStartUp(false);
    session.settle();
    // Runs before instrumentation is switched on, so its instructions stay out of the counts.
    if (setUp) {
        setUp(session);
    }
    const std::string pid = std::to_string(session.program->pid());
    std::system(("callgrind_control -i on " + pid + " >/dev/null 2>&1").c_str());
    batch(session);
    std::system(("callgrind_control -i off " + pid + " >/dev/null 2>&1").c_str());
    screenUser::closeFromWindowManager(session.windows.main);
    // callgrind writes its totals as the program ends, so the profile is read only after this
    // wait.
    session.program->waitForExit(120s);
    Instructions counted;
    std::ifstream out(name);
    for (std::string line; std::getline(out, line);) {
        // With neither line in the profile the total stays -1; with both, the later one stands.
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            counted.total = std::stod(line.substr(line.find(':') + 1));
        }
    }
    counted.inFunctions = inclusiveIn(name, functions);
    unlink(name);
    return counted;
}
