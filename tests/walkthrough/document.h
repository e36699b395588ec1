#pragma once

// docs/walkthrough.md as the walkthrough's cases read and write it: blocks
// that follow a marker line, "<!-- KIND: NAME -->", each recorded from the
// real program and kept or checked by the case that records it.

#include <optional>
#include <string>
#include <vector>

namespace walkthrough {

// The cases write their blocks instead of checking them
// (QUILLMERE_RECORD_WALKTHROUGH set, as scripts/walkthrough does).
bool recording();

// The report as a page shows it: bytes that a Markdown page cannot show as
// they are written \xNN.
std::string visible(const std::string &report);

std::vector<std::string> linesOf(const std::string &text);

// The toolkit's passes after a resize repaint the windows a number of times,
// and in an order, that vary from run to run: such a block is compared as its
// other lines in their order, then the windows it repaints.
std::string withRepaintsAsWindows(const std::string &block);

// What a case says when the document is not what the program prints now.
inline constexpr const char *staleDocument =
    "docs/walkthrough.md is stale; scripts/walkthrough records it again";

// A report followed by its ending's status, as a shell shows it: "$ echo $?"
// and the status, or "?" where the program did not exit.
std::string withStatus(const std::string &report, const std::optional<int> &waitStatus);

// A report's lines in a fenced block, after "<!-- recorded: NAME -->".
std::optional<std::string> recordedBlock(const std::string &name);

enum class Repaints { asRecorded, asWindows };

// Writes the report as the section's block when recording, and otherwise
// fails the case where the block is not the report; with asWindows, as
// withRepaintsAsWindows compares them.
void expectRecorded(const std::string &name, const std::string &report,
                    Repaints repaints = Repaints::asRecorded);

// A list after "<!-- differences: NAME -->", up to the blank line ending it.
std::optional<std::string> differencesBlock(const std::string &name);
void writeDifferencesBlock(const std::string &name, const std::string &block);

// A picture beside the document, docs/walkthrough-NAME.png, of a window on
// the private X server.
void writePicture(const std::string &name, unsigned long window);

} // namespace walkthrough
