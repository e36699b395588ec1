#include "instructions.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

using namespace std::chrono_literals;

double instructions(const Subject &subject, const std::function<void(Session &)> &batch) {
    char name[] = "/tmp/quillmere-callgrind-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    Session session(subject, Console::file,
                    {"valgrind", "--tool=callgrind", "--instr-atstart=no",
                     std::string("--callgrind-out-file=") + name});
    session.waitForStartUp(false);
    session.settle();
    const std::string pid = std::to_string(session.program->pid());
    std::system(("callgrind_control -i on " + pid + " >/dev/null 2>&1").c_str());
    batch(session);
    std::system(("callgrind_control -i off " + pid + " >/dev/null 2>&1").c_str());
    screenUser::closeFromWindowManager(session.windows.main);
    session.program->waitForExit(120s);
    std::ifstream out(name);
    double total = -1;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            total = std::stod(line.substr(line.find(':') + 1));
        }
    }
    unlink(name);
    return total;
}
