#include "xserver/on_screen.h"

namespace {

struct ResizeRow {
    int width;
    int height;
    // Refused: the label is left alone on its line, to be continued by
    // whatever the toolkit reports next, and the size asked back follows.
    bool refused;
    const char *sizeLine;
    Rect subWindow1;
    Rect subWindow2;
};

// Whether the main window's label stands anywhere without its size after it.
bool hasOpenLabel(const std::string &report) {
    const std::string label = "Main Window: ";
    for (size_t at = report.find(label); at != std::string::npos; at = report.find(label, at + 1)) {
        if (report.compare(at + label.size(), 6, "Width:") != 0) {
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
        const std::string report = readThrough(row.sizeLine);
        EXPECT_EQ(hasOpenLabel(report), row.refused) << report;
        EXPECT_EQ(screenUser::waitForGeometry(windows.main, mainSize_), mainSize_);
        EXPECT_EQ(screenUser::waitForGeometry(windows.subWindow1, row.subWindow1), row.subWindow1);
        EXPECT_EQ(screenUser::waitForGeometry(windows.subWindow2, row.subWindow2), row.subWindow2);
        readAll();
    }

  private:
    // Where the main window rests: a refused size is asked back to the last.
    Rect mainSize_ = startUpMainWindow;
};

TEST_F(Resize, FollowsTheResizeTableWithRefusalsAndTheWayBack) {
    start();
    const char *const home = "Main Window: Width: 306, Height: 395.\n";
    const char *const small = "Main Window: Width: 206, Height: 245.\n";
    const ResizeRow rows[] = {
        {406,
         495,
         false,
         "Main Window: Width: 406, Height: 495.\n",
         {25, 25, 356, 336},
         {25, 386, 356, 84}},
        {206, 245, false, small, {25, 25, 156, 136}, {25, 186, 156, 34}},
        {99, 400, true, small, {25, 25, 156, 136}, {25, 186, 156, 34}},
        {400, 149, true, small, {25, 25, 156, 136}, {25, 186, 156, 34}},
        {306, 395, false, home, startUpSubWindow1, startUpSubWindow2},
        {100,
         150,
         false,
         "Main Window: Width: 100, Height: 150.\n",
         {25, 25, 50, 60},
         {25, 110, 50, 15}},
        {306, 395, false, home, startUpSubWindow1, startUpSubWindow2},
        // One pixel off and back comes home exactly.
        {307,
         397,
         false,
         "Main Window: Width: 307, Height: 397.\n",
         {25, 25, 257, 257},
         {25, 307, 257, 64}},
        {306, 395, false, home, startUpSubWindow1, startUpSubWindow2},
    };
    for (const ResizeRow &row : rows) {
        expectRow(row);
    }
}

TEST_F(Resize, ReportsEveryNewSizeAndRepaintsEveryWindow) {
    start();
    screenUser::resize(windows.main, 406, 495);
    // The toolkit spreads the work over several passes, in its own order.
    const std::vector<std::string> lines = {
        "Main Window: Width: 406, Height: 495.\n",
        "Subwindow 1: Width: 356, Height: 336, Viewport Side: 336.\n",
        "Subwindow 2: Width: 356, Height: 84, Viewport Side: 84.\n",
        mainDrawn,
        subWindow1Drawn,
        subWindow2Drawn,
    };
    const std::string report = readUntilShown(lines);
    for (const std::string &line : lines) {
        EXPECT_NE(report.find(line), std::string::npos) << line << " is missing from " << report;
    }
}

} // namespace
