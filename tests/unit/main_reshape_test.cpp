#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "contents/subwindow_reshape.h"
#include "setup/main_reshape.h"
#include "setup/window_layout.h"
#include "stand_in/toolkit_stand_in.h"

namespace {

using standIn::Geometry;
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

Geometry subWindow1() { return standIn::requestedGeometry(standIn::subWindow1Id); }
Geometry subWindow2() { return standIn::requestedGeometry(standIn::subWindow2Id); }

void expectWithinAPixel(const Geometry &actual, const Geometry &expected) {
    EXPECT_NEAR(actual.x, expected.x, 1);
    EXPECT_NEAR(actual.y, expected.y, 1);
    EXPECT_NEAR(actual.width, expected.width, 1);
    EXPECT_NEAR(actual.height, expected.height, 1);
}

// Margins of 25 pixels, both subwindows as wide as the space between them,
// the height shared out four to one, nothing truncated by more than a pixel.
void expectLaidOutFor(int width, int height) {
    const Geometry top = subWindow1();
    const Geometry bottom = subWindow2();
    EXPECT_EQ(top.x, 25);
    EXPECT_EQ(top.y, 25);
    EXPECT_EQ(bottom.x, 25);
    EXPECT_NEAR(bottom.y, 25 + top.height + 25, 1);
    EXPECT_NEAR(top.width, width - 50, 1);
    EXPECT_NEAR(bottom.width, width - 50, 1);
    EXPECT_NEAR(top.height, (height - 75) * 0.8, 1);
    EXPECT_NEAR(bottom.height, (height - 75) * 0.2, 1);
    EXPECT_GE(bottom.height, 1);
}

const Geometry startUpSubWindow1 = {25, 25, 256, 256};
const Geometry startUpSubWindow2 = {25, 306, 256, 64};

struct ResizeRow {
    int width;
    int height;
    Geometry subWindow1;
    Geometry subWindow2;
    const char *printed;
};

TEST_F(Resize, FollowsTheResizeTableRowByRow) {
    const ResizeRow rows[] = {
        {306, 395, startUpSubWindow1, startUpSubWindow2, "Main Window: Width: 306, Height: 395.\n"},
        {406,
         495,
         {25, 25, 356, 336},
         {25, 386, 356, 84},
         "Main Window: Width: 406, Height: 495.\n"},
        {206,
         245,
         {25, 25, 156, 136},
         {25, 186, 156, 34},
         "Main Window: Width: 206, Height: 245.\n"},
        {99, 400, {25, 25, 156, 136}, {25, 186, 156, 34}, "Main Window: "},
        {400, 149, {25, 25, 156, 136}, {25, 186, 156, 34}, "Main Window: "},
        {306, 395, startUpSubWindow1, startUpSubWindow2, "Main Window: Width: 306, Height: 395.\n"},
    };
    for (const ResizeRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        mainReshape(row.width, row.height);
        EXPECT_EQ(standIn::takeOutput(), row.printed);
        EXPECT_EQ(subWindow1(), row.subWindow1);
        EXPECT_EQ(subWindow2(), row.subWindow2);
        settle();
        standIn::takeTrace();
    }
}

TEST_F(Resize, AcceptedSizePlacesSubWindowOneThenTwoThenCompletesTheLine) {
    mainReshape(406, 495);
    const std::vector<std::string> expected = {
        "Main Window: ",
        "glutSetWindow(2)",
        "glutPositionWindow(25, 25)",
        "glutReshapeWindow(356, 336)",
        "glutSetWindow(3)",
        "glutPositionWindow(25, 386)",
        "glutReshapeWindow(356, 84)",
        "Width: 406, Height: 495.\n",
    };
    EXPECT_EQ(standIn::takeTrace(), expected);
    EXPECT_EQ(layout.mainWindowWidth, 406);
    EXPECT_EQ(layout.mainWindowHeight, 495);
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
                         testing::Values(RefusedSize{99, 400}, RefusedSize{400, 149},
                                         RefusedSize{99, 149}, RefusedSize{0, 0},
                                         RefusedSize{-5, 300}));

TEST_F(Resize, AcceptsTheMinimumItself) {
    mainReshape(100, 150);
    EXPECT_EQ(standIn::takeOutput(), "Main Window: Width: 100, Height: 150.\n");
    EXPECT_EQ(subWindow1(), (Geometry{25, 25, 50, 60}));
    EXPECT_EQ(subWindow2(), (Geometry{25, 110, 50, 15}));
}

TEST_F(Resize, OnePixelThereAndBackReturnsToTheStartUpLayout) {
    mainReshape(307, 397);
    EXPECT_EQ(subWindow1(), (Geometry{25, 25, 257, 257}));
    EXPECT_EQ(subWindow2(), (Geometry{25, 307, 257, 64}));
    EXPECT_FLOAT_EQ(layout.subWindow1Height, 257.6f);
    EXPECT_FLOAT_EQ(layout.subWindow2Height, 64.4f);
    settle();

    mainReshape(306, 395);
    EXPECT_EQ(subWindow1(), startUpSubWindow1);
    EXPECT_EQ(subWindow2(), startUpSubWindow2);
}

TEST_F(Resize, SlowDragDownAndBackKeepsTheMarginsAndComesHome) {
    for (int step = 1; step <= 400; ++step) {
        const int distance = step <= 200 ? step : 400 - step;
        const int width = 306 + distance / 2;
        const int height = 395 + distance;
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        mainReshape(width, height);
        settle();
        expectLaidOutFor(width, height);
    }
    expectWithinAPixel(subWindow1(), startUpSubWindow1);
    expectWithinAPixel(subWindow2(), startUpSubWindow2);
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
    mainReshape(306, 395);
    settle();
    expectWithinAPixel(subWindow1(), startUpSubWindow1);
    expectWithinAPixel(subWindow2(), startUpSubWindow2);
}

// The resize policy reckoned a second time, apart from the program, so that
// random sequences can be checked step by step.
struct PolicyModel {
    float mainWidth = 306;
    float mainHeight = 395;
    float topWidth = 256;
    float topHeight = 256;
    float bottomWidth = 256;
    float bottomHeight = 64;

    // Applies one reshape of the main window and checks what the program did.
    void reshape(int width, int height) {
        SCOPED_TRACE(testing::Message() << "main window reshaped to " << width << " x " << height);
        mainReshape(width, height);
        if (width < 100 || height < 150) {
            const std::vector<SizeRequest> requests = standIn::takeSizeRequests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].window, standIn::mainWindowId);
            EXPECT_EQ(requests[0].width, static_cast<int>(mainWidth));
            EXPECT_EQ(requests[0].height, static_cast<int>(mainHeight));
            pending.push_back(requests[0]);
            return;
        }
        const double spaceWidth = mainWidth - 50.0;
        const double spaceHeight = mainHeight - 75.0;
        EXPECT_GE(spaceWidth, 50);
        EXPECT_GE(spaceHeight, 75);
        topWidth = static_cast<float>(topWidth * double(width - 50) / spaceWidth);
        topHeight = static_cast<float>(topHeight * double(height - 75) / spaceHeight);
        bottomWidth = static_cast<float>(bottomWidth * double(width - 50) / spaceWidth);
        bottomHeight = static_cast<float>(bottomHeight * double(height - 75) / spaceHeight);
        mainWidth = static_cast<float>(width);
        mainHeight = static_cast<float>(height);
        EXPECT_EQ(subWindow1(),
                  (Geometry{25, 25, static_cast<int>(topWidth), static_cast<int>(topHeight)}));
        EXPECT_EQ(subWindow2(),
                  (Geometry{25, static_cast<int>(25 + topHeight + 25),
                            static_cast<int>(bottomWidth), static_cast<int>(bottomHeight)}));
        EXPECT_GE(subWindow2().height, 1);
        for (const SizeRequest &request : standIn::takeSizeRequests()) {
            pending.push_back(request);
        }
    }

    // Requests the toolkit has not answered yet.
    std::vector<SizeRequest> pending;
};

unsigned int seedForThisRun() {
    if (const char *replay = std::getenv("QUILLMERE_SEED")) {
        return static_cast<unsigned int>(std::stoul(replay));
    }
    return std::random_device{}();
}

TEST_F(Resize, RandomSequencesKeepTheMinimumAndThePolicysArithmetic) {
    const unsigned int seed = seedForThisRun();
    SCOPED_TRACE(testing::Message() << "replay with QUILLMERE_SEED=" << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> size(0, 5000);
    std::uniform_int_distribution<int> smallSize(0, 160);
    std::bernoulli_distribution oneInThree(1.0 / 3);

    PolicyModel model;
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
        const bool small = oneInThree(random);
        model.reshape(small ? smallSize(random) : size(random),
                      small ? size(random) : size(random));
        // The toolkit answers some of the outstanding requests, late and in any order.
        std::shuffle(model.pending.begin(), model.pending.end(), random);
        const size_t answered =
            std::uniform_int_distribution<size_t>(0, model.pending.size())(random);
        std::vector<SizeRequest> now(model.pending.begin(), model.pending.begin() + answered);
        model.pending.erase(model.pending.begin(), model.pending.begin() + answered);
        for (const SizeRequest &request : now) {
            if (request.window == standIn::mainWindowId) {
                model.reshape(request.width, request.height);
            } else {
                deliver(request);
            }
        }
        EXPECT_GE(layout.mainWindowWidth, 100);
        EXPECT_GE(layout.mainWindowHeight, 150);
    }
}

} // namespace
