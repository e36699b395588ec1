// The resize policy against the stand-in: the table, refusals, bursts and
// drift.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "expected_layout.h"
#include "layout/main_reshape.h"
#include "layout/subwindow_reshape.h"
#include "layout/window_layout.h"
#include "resize_table.h"
#include "seeded_draws.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

using standIn::SizeRequest;

using Resize = standIn::Recording;

// A window's answer to a size request: its reshape handler, called with the
// size asked for.
void deliver(const SizeRequest &request) {
    switch (request.window) {
    case standIn::mainWindowId:
        mainReshape(request.width, request.height);
        break;
    case standIn::subWindow1Id:
        subWindow1Reshape(request.width, request.height);
        break;
    case standIn::subWindow2Id:
        subWindow2Reshape(request.width, request.height);
        break;
    default:
        FAIL() << "size request for unknown window " << request.window;
    }
}

// What the toolkit does after a resize: it answers every size request, the
// later subwindow first, until none is left.
void settle() {
    for (std::vector<SizeRequest> requests = standIn::takeSizeRequests(); !requests.empty();
         requests = standIn::takeSizeRequests()) {
        for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
            deliver(*request);
        }
    }
}

Rect subWindow1() { return standIn::requestedGeometry(standIn::subWindow1Id); }
Rect subWindow2() { return standIn::requestedGeometry(standIn::subWindow2Id); }

void expectLaidOutFor(int width, int height) {
    EXPECT_EQ(subWindow1(), expectedSubWindow1(width, height));
    EXPECT_EQ(subWindow2(), expectedSubWindow2(width, height));
}

TEST_F(Resize, FollowsTheResizeTableRowByRow) {
    // The start-up size first: asked for again, it keeps the start-up layout.
    std::vector<ResizeRow> rows = {
        {homeWidth, homeHeight, false, startUpSubWindow1, startUpSubWindow2}};
    rows.insert(rows.end(), resizeTable.begin(), resizeTable.end());
    for (const ResizeRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        mainReshape(row.width, row.height);
        EXPECT_EQ(standIn::takeOutput(),
                  row.refused ? "Main Window: " : mainSizeLine(row.width, row.height));
        EXPECT_EQ(subWindow1(), row.subWindow1);
        EXPECT_EQ(subWindow2(), row.subWindow2);
        if (!row.refused) {
            expectLaidOutFor(row.width, row.height);
        }
        settle();
        standIn::takeTrace();
    }
}

struct RefusedSize {
    int width;
    int height;
};

void PrintTo(const RefusedSize &size, std::ostream *out) {
    *out << size.width << " x " << size.height;
}

class Refusal : public standIn::Recording, public testing::WithParamInterface<RefusedSize> {};

TEST_P(Refusal, PrintsTheLabelAloneAndAsksBackForTheLastAcceptedSize) {
    mainReshape(206, 245);
    settle();
    standIn::takeTrace();
    const WindowLayout before = layout;

    mainReshape(GetParam().width, GetParam().height);

    const std::vector<std::string> expected = {"Main Window: ", "glutSetWindow(1)",
                                               "glutReshapeWindow(206, 245)"};
    EXPECT_EQ(standIn::takeTrace(), expected);
    EXPECT_EQ(layout.mainWindowWidth, before.mainWindowWidth);
    EXPECT_EQ(layout.mainWindowHeight, before.mainWindowHeight);
    EXPECT_EQ(layout.subWindow1Width, before.subWindow1Width);
    EXPECT_EQ(layout.subWindow1Height, before.subWindow1Height);
    EXPECT_EQ(layout.subWindow2Width, before.subWindow2Width);
    EXPECT_EQ(layout.subWindow2Height, before.subWindow2Height);

    // The toolkit's answer to the request continues the open line.
    settle();
    EXPECT_EQ(standIn::takeOutput().rfind("Main Window: Width: 206, Height: 245.\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(BelowTheMinimum, Refusal,
                         testing::Values(RefusedSize{leastWidth - 1, 400},
                                         RefusedSize{400, leastHeight - 1},
                                         RefusedSize{leastWidth - 1, leastHeight - 1},
                                         RefusedSize{0, 300}, RefusedSize{300, 0},
                                         RefusedSize{-5, 300}));

// A window started minimized has no area, which is no size refused: the line
// is whole, and nothing is laid out or asked back; the size it shows at then
// comes as any other.
TEST_F(Resize, NoAreaAtAllIsReportedWholeAndChangesNothing) {
    mainReshape(206, 245);
    settle();
    standIn::takeTrace();
    const WindowLayout before = layout;

    mainReshape(0, 0);

    const std::vector<std::string> expected = {"Main Window: Width: 0, Height: 0.\n"};
    EXPECT_EQ(standIn::takeTrace(), expected);
    EXPECT_EQ(layout.mainWindowWidth, before.mainWindowWidth);
    EXPECT_EQ(layout.subWindow1Width, before.subWindow1Width);
    EXPECT_EQ(layout.subWindow2Height, before.subWindow2Height);
    mainReshape(homeWidth, homeHeight);
    settle();
    EXPECT_EQ(standIn::takeOutput().rfind(mainSizeLine(homeWidth, homeHeight), 0), 0u);
    expectLaidOutFor(homeWidth, homeHeight);
}

// Sizes the toolkit reads in one pass: it carries out only the last size
// asked of a window, once the pass is over.
struct OnePass {
    const char *name;
    std::vector<std::pair<int, int>> sizes;
};

void PrintTo(const OnePass &pass, std::ostream *out) { *out << pass.name; }

class ReadTogether : public standIn::Recording, public testing::WithParamInterface<OnePass> {};

TEST_P(ReadTogether, TheWindowEndsAtTheLastValidSize) {
    std::pair<int, int> lastValid = {startUpMainWindow.width, startUpMainWindow.height};
    for (const auto &[width, height] : GetParam().sizes) {
        mainReshape(width, height);
        if (width >= minimumMainWindow.width && height >= minimumMainWindow.height) {
            lastValid = {width, height};
        }
    }
    std::pair<int, int> carriedOut = GetParam().sizes.back();
    for (const SizeRequest &request : standIn::takeSizeRequests()) {
        if (request.window == standIn::mainWindowId) {
            carriedOut = {request.width, request.height};
        }
    }
    EXPECT_EQ(carriedOut, lastValid);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ReadTogether,
    testing::Values(OnePass{"RefusedThenValid", {{50, 50}, {420, 480}}},
                    OnePass{"ValidRefusedValid", {{406, 495}, {60, 60}, {350, 450}}},
                    OnePass{"ValidThenRefused", {{420, 480}, {50, 50}}},
                    OnePass{"RefusedThenTheLastAccepted", {{60, 60}, {homeWidth, homeHeight}}},
                    OnePass{"TwoRefusedThenValid", {{60, 60}, {leastWidth - 1, 400}, {200, 300}}}),
    [](const testing::TestParamInfo<OnePass> &info) { return info.param.name; });

// An accepted size asks nothing of the main window itself, after a refusal
// answered too: the toolkit's answer to the ask-back is not asked again.
TEST_F(Resize, AnAnsweredAskBackAsksNothingMore) {
    mainReshape(406, 495);
    mainReshape(60, 60);
    settle();
    mainReshape(350, 450);
    for (const SizeRequest &request : standIn::takeSizeRequests()) {
        EXPECT_NE(request.window, standIn::mainWindowId)
            << request.width << " x " << request.height;
    }
}

TEST_F(Resize, SlowDragDownAndBackKeepsTheMarginsAndComesHome) {
    for (int step = 1; step <= 400; ++step) {
        const int distance = step <= 200 ? step : 400 - step;
        const int width = homeWidth + distance / 2;
        const int height = homeHeight + distance;
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        mainReshape(width, height);
        settle();
        expectLaidOutFor(width, height);
    }
    EXPECT_EQ(subWindow1(), startUpSubWindow1);
    EXPECT_EQ(subWindow2(), startUpSubWindow2);
}

TEST_F(Resize, LateAndStaleSubWindowReportsDoNotDisturbTheLayout) {
    mainReshape(400, 500);
    std::vector<SizeRequest> stale = standIn::takeSizeRequests();
    mainReshape(350, 450);
    mainReshape(296, 154);
    expectLaidOutFor(296, 154);
    // Reports of the first burst's requests arrive after the window moved on.
    for (const SizeRequest &request : stale) {
        deliver(request);
    }
    mainReshape(520, 610);
    expectLaidOutFor(520, 610);
    settle();
    mainReshape(homeWidth, homeHeight);
    settle();
    EXPECT_EQ(subWindow1(), startUpSubWindow1);
    EXPECT_EQ(subWindow2(), startUpSubWindow2);
}

// The resize policy reckoned a second time, apart from the program, so that
// random sequences can be checked step by step.
struct PolicyModel {
    int mainWidth = homeWidth;
    int mainHeight = homeHeight;

    // Applies one reshape of the main window and checks what the program did.
    void reshape(int width, int height) {
        SCOPED_TRACE(testing::Message() << "main window reshaped to " << width << " x " << height);
        mainReshape(width, height);
        // No area at all, as for a window started minimized, is reported
        // whole: nothing laid out, nothing asked back.
        if (width == 0 && height == 0) {
            EXPECT_TRUE(standIn::takeSizeRequests().empty());
            return;
        }
        if (width < leastWidth || height < leastHeight) {
            const std::vector<SizeRequest> requests = standIn::takeSizeRequests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].window, standIn::mainWindowId);
            EXPECT_EQ(requests[0].width, mainWidth);
            EXPECT_EQ(requests[0].height, mainHeight);
            pending.push_back(requests[0]);
            return;
        }
        mainWidth = width;
        mainHeight = height;
        expectLaidOutFor(width, height);
        EXPECT_GE(subWindow2().height, 15);
        for (const SizeRequest &request : standIn::takeSizeRequests()) {
            pending.push_back(request);
        }
    }

    // Requests the toolkit has not answered yet.
    std::vector<SizeRequest> pending;
};

TEST_F(Resize, RandomSequencesKeepTheMinimumAndThePolicysArithmetic) {
    const std::uint32_t seed = seedForThisRun();
    SCOPED_TRACE(testing::Message() << "replay with QUILLMERE_SEED=" << seed);
    SeededDraws draw(seed);

    PolicyModel model;
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
        // A third of the steps ask below the minimum, in width or in height.
        const bool small = draw.oneIn(3);
        const bool narrow = small && draw.oneIn(2);
        const int width = narrow ? draw.between(0, leastWidth - 1) : draw.between(0, 5000);
        const int height =
            small && !narrow ? draw.between(0, leastHeight - 1) : draw.between(0, 5000);
        model.reshape(width, height);
        // The toolkit answers some of the outstanding requests, late and in any order.
        draw.shuffle(model.pending);
        const auto answered =
            static_cast<size_t>(draw.between(0, static_cast<int>(model.pending.size())));
        std::vector<SizeRequest> now(model.pending.begin(), model.pending.begin() + answered);
        model.pending.erase(model.pending.begin(), model.pending.begin() + answered);
        for (const SizeRequest &request : now) {
            if (request.window == standIn::mainWindowId) {
                model.reshape(request.width, request.height);
            } else {
                deliver(request);
            }
        }
        EXPECT_GE(layout.mainWindowWidth, leastWidth);
        EXPECT_GE(layout.mainWindowHeight, leastHeight);
    }
}

} // namespace
