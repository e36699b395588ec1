// docs/walkthrough.md read and written: its recorded blocks, notes and
// pictures.

#include "walkthrough/document.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace walkthrough {
namespace {

// Finds, reads and replaces named blocks in docs/walkthrough.md, and compares the program's
// reports with them. A block is located by its marker line and by the closing text of its
// BlockKind; blockOf and writeBlock both go through placeOf, so reading and writing agree on where
// a block starts and ends. The document is read from disk anew for each such call, and nothing is
// kept in between. expectRecorded joins the parts: it escapes the report, looks the block up, then
// writes or compares it.
struct BlockKind {
    const char *kind;
    const char *opening;
    const char *closing;
    // How much of the closing text is the block's own.
    size_t closingKept;
};

const BlockKind recorded = {"recorded", "```text\n", "```\n", 0};
// The block ends at a blank line. The first of the two newlines closes the last list line and is
// kept as the block's own: in "- a: b.\n\n" the block is "- a: b.\n".
const BlockKind differences = {"differences", "", "\n\n", 1};

std::string readDocument() {
    std::ifstream file(WALKTHROUGH_DOCUMENT);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string headOf(const BlockKind &kind, const std::string &name) {
    return std::string("<!-- ") + kind.kind + ": " + name + " -->\n" + kind.opening;
}

// Where the block's text starts and ends in the document; npos where the
// document has no such block.
std::pair<size_t, size_t> placeOf(const std::string &document, const BlockKind &kind,
                                  const std::string &name) {
    const std::string head = headOf(kind, name);
    const size_t at = document.find(head);
    if (at == std::string::npos) {
        return {std::string::npos, std::string::npos};
    }
    const size_t start = at + head.size();
    const size_t end = document.find(kind.closing, start);
    // A block that is never closed gives a valid start but npos as its end, so callers test the
    // end alone.
    return {start, end == std::string::npos ? end : end + kind.closingKept};
}

std::optional<std::string> blockOf(const BlockKind &kind, const std::string &name) {
    const std::string document = readDocument();
    const auto [start, end] = placeOf(document, kind, name);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return document.substr(start, end - start);
}

void writeBlock(const BlockKind &kind, const std::string &name, const std::string &block) {
    std::string document = readDocument();
    const auto [start, end] = placeOf(document, kind, name);
    if (end != std::string::npos) {
        // Everything up to the end is replaced, so the new block must bring its own final newline:
        // the closing fence or the blank line follows it directly.
        document.replace(start, end - start, block);
        std::ofstream(WALKTHROUGH_DOCUMENT) << document;
    }
}

} // namespace

bool recording() { return std::getenv("QUILLMERE_RECORD_WALKTHROUGH") != nullptr; }

std::string visible(const std::string &report) {
    std::string shown;
    // Taken as unsigned, since bytes from 0x80 up would compare as negative where char is signed.
    // The backslash is escaped too, so that a written \x09 can only mean a tab, not those four
    // characters in the report.
    for (const unsigned char byte : report) {
        if ((byte < 0x20 && byte != '\n') || byte >= 0x7f || byte == '\\') {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string withRepaintsAsWindows(const std::string &block) {
    std::string others;
    // A set drops repeats and sorts: "Drawing b", "x", "Drawing a", "Drawing b" becomes "x",
    // "Drawing a", "Drawing b".
    std::set<std::string> repainted;
    for (const std::string &line : linesOf(block)) {
        if (line.rfind("Drawing ", 0) == 0) {
            repainted.insert(line);
        } else {
            others += line + "\n";
        }
    }
    for (const std::string &line : repainted) {
        others += line + "\n";
    }
    return others;
}

std::string withStatus(const std::string &report, const std::optional<int> &waitStatus) {
    return report + "$ echo $?\n" +
           (waitStatus && WIFEXITED(*waitStatus) ? std::to_string(WEXITSTATUS(*waitStatus)) : "?") +
           "\n";
}

std::optional<std::string> recordedBlock(const std::string &name) {
    return blockOf(recorded, name);
}

void expectRecorded(const std::string &name, const std::string &report, Repaints repaints) {
    const std::string block = visible(report);
    const std::optional<std::string> inDocument = recordedBlock(name);
    // Checked before recording as well, because writeBlock leaves the document alone when it finds
    // no block, and the case would then pass with nothing written.
    ASSERT_TRUE(inDocument) << "docs/walkthrough.md has no block " << name;
    if (recording()) {
        writeBlock(recorded, name, block);
        return;
    }
    const auto compared = [repaints](const std::string &text) {
        return repaints == Repaints::asWindows ? withRepaintsAsWindows(text) : text;
    };
    EXPECT_EQ(compared(*inDocument), compared(block)) << staleDocument;
}

std::optional<std::string> differencesBlock(const std::string &name) {
    return blockOf(differences, name);
}

void writeDifferencesBlock(const std::string &name, const std::string &block) {
    writeBlock(differences, name, block);
}

// Made as the README's picture is, by ImageMagick's import.
void writePicture(const std::string &name, unsigned long window) {
    const std::filesystem::path picture =
        std::filesystem::path(WALKTHROUGH_DOCUMENT).parent_path() /
        ("walkthrough-" + name + ".png");
    const std::string command =
        "import -window " + std::to_string(window) + " '" + picture.string() + "'";
    // A failed capture is only reported on stderr; the calling case goes on.
    if (std::system(command.c_str()) != 0) {
        fprintf(stderr, "no picture %s: is imagemagick installed?\n", picture.c_str());
    }
}

} // namespace walkthrough
