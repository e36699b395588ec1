// Resizes of the real program's main window: the table, the minimum and bursts.

#include <signal.h>

#include <cstdlib>
#include <cstring>

#include "harness/on_screen.h"
#include "resize_table.h"

namespace {

// Whether the main window's label stands anywhere without its size after it.
bool hasOpenLabel(const std::string &report) {
    const std::string label = expectedWindows[0].sizeLabel;
    for (size_t at = report.find(label); at != std::string::npos; at = report.find(label, at + 1)) {
        if (report.compare(at, mainSizeStart.size(), mainSizeStart) != 0) {
            return true;
        }
    }
    return false;
}

class Resize : public OnScreen {
  protected:
    // Resizes the main window from outside and checks the report and the
    // geometry the X server then holds.
    void expectRow(const ResizeRow &row) {
        if (!row.refused) {
            mainSize_ = {startUpMainWindow.x, startUpMainWindow.y, row.width, row.height};
        }
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        screenUser::resize(windows.main, row.width, row.height);
        const std::string report = readThrough(mainSizeLine(mainSize_.width, mainSize_.height));
        EXPECT_EQ(hasOpenLabel(report), row.refused) << report;
        EXPECT_EQ(screenUser::waitForGeometry(windows.main, mainSize_), mainSize_);
        EXPECT_EQ(screenUser::waitForGeometry(windows.subWindow1, row.subWindow1), row.subWindow1);
        EXPECT_EQ(screenUser::waitForGeometry(windows.subWindow2, row.subWindow2), row.subWindow2);
        readUpToMarker();
    }

  private:
    // Where the main window rests: a refused size is asked back to the last.
    Rect mainSize_ = startUpMainWindow;
};

TEST_F(Resize, FollowsTheResizeTableWithRefusalsAndTheWayBack) {
    start();
    for (const ResizeRow &row : resizeTable) {
        expectRow(row);
    }
}

TEST_F(Resize, ReportsEveryNewSizeAndRepaintsEveryWindow) {
    start();
    screenUser::resize(windows.main, 406, 495);
    // The toolkit spreads the work over several passes, in its own order.
    const std::vector<std::string> lines = resizedLines(406, 495);
    const std::string report = readUntilShown(lines);
    // Each window took its new size once: no size is reported twice.
    for (size_t size = 0; size < 3; ++size) {
        const size_t first = report.find(lines[size]);
        EXPECT_EQ(report.find(lines[size], first + 1), std::string::npos)
            << lines[size] << " comes twice in " << report;
    }
}

// Sizes asked one after another while the program is busy, so that it reads
// them all in one pass, as it does a window manager's burst.
struct ResizeBurst {
    const char *name;
    std::vector<std::pair<int, int>> sizes;
};

void PrintTo(const ResizeBurst &burst, std::ostream *out) { *out << burst.name; }

bool accepted(const std::pair<int, int> &size) {
    return size.first >= minimumMainWindow.width && size.second >= minimumMainWindow.height;
}

// The sizes of the main window's size lines in the report, in order: each
// line read back as the size it names.
std::vector<std::pair<int, int>> mainSizes(const std::string &report) {
    std::vector<std::pair<int, int>> found;
    for (size_t at = report.find(mainSizeStart); at != std::string::npos;
         at = report.find(mainSizeStart, at + 1)) {
        char *end = nullptr;
        const int width =
            static_cast<int>(std::strtol(report.c_str() + at + mainSizeStart.size(), &end, 10));
        const int height =
            static_cast<int>(std::strtol(end + std::strcspn(end, "0123456789"), nullptr, 10));
        const std::string line = mainSizeLine(width, height);
        if (report.compare(at, line.size(), line) == 0) {
            found.emplace_back(width, height);
        }
    }
    return found;
}

class ResizeBurstRead : public OnScreen, public testing::WithParamInterface<ResizeBurst> {};

TEST_P(ResizeBurstRead, EndsAtTheLastValidSizeAndReportsOnlySizesTaken) {
    start();
    const std::vector<std::pair<int, int>> &sizes = GetParam().sizes;
    ASSERT_EQ(kill(program->pid(), SIGSTOP), 0);
    for (const auto &[width, height] : sizes) {
        screenUser::resize(windows.main, width, height);
    }
    ASSERT_EQ(kill(program->pid(), SIGCONT), 0);

    std::vector<std::pair<int, int>> taken;
    std::copy_if(sizes.begin(), sizes.end(), std::back_inserter(taken), accepted);
    const Rect rest = {startUpMainWindow.x, startUpMainWindow.y, taken.back().first,
                       taken.back().second};
    // Past the barrier, whatever the program asked for after reading the
    // burst has been carried out and reported.
    std::string report = readPastBarrier();
    report += readPastBarrier();
    EXPECT_EQ(screenUser::geometry(windows.main), rest);
    EXPECT_EQ(mainSizes(report), taken) << report;
    EXPECT_EQ(awaitRestingLayout(), "");
}

INSTANTIATE_TEST_SUITE_P(
    ThroughARefusedSize, ResizeBurstRead,
    testing::Values(ResizeBurst{"RefusedThenValid", {{50, 50}, {420, 480}}},
                    ResizeBurst{"ValidRefusedValid", {{406, 495}, {60, 60}, {350, 450}}},
                    ResizeBurst{"RefusedThenTheLastAccepted", {{60, 60}, {306, 395}}}),
    [](const testing::TestParamInfo<ResizeBurst> &info) { return info.param.name; });

} // namespace
