/*
 * Shows a four-colour picture through a progress timer and checks which frame pixels are filled.
 * The fixture writes the picture, wraps it in a sprite and places the timer in the running scene;
 * each test then sets type, midpoint, rate or percentage and calls frame before reading pixels.
 * Since the quadrants differ in colour, a filled pixel also proves that the picture is neither
 * shifted nor stretched. Bar and radial fills run from tables of cases, and the remaining tests
 * cover limits, actions and colour.
 */
#include "engine/nodes/ProgressTimer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/ProgressActions.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::ProgressTimer;
using engine::Sprite;
using engine::Vec2;

// The timer shows a 32 x 32 quadrant picture at frame pixels 16..47 on both axes, one texel a pixel.
constexpr int kLow = 16, kHigh = 48, kMid = 32;

/// The picture's colour at frame pixel (x, y): top-left red, top-right green, bottom-left blue,
/// bottom-right white.
Color4B pictureAt(int x, int y) {
    // Pixel 32 already belongs to the top and right halves, so each half is 16 pixels: 16..31 and
    // 32..47.
    const bool top = y >= kMid, left = x < kMid;
    return top ? (left ? Color4B::RED : Color4B::GREEN) : (left ? Color4B::BLUE : Color4B::WHITE);
}

class ProgressTimerTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
        std::string path = writablePath() + "quadrants.png";
        // A fatal failure in SetUp keeps the test body from running, so the tests can use _timer
        // without checking it for null.
        ASSERT_TRUE(writeTestPng(path, 32, 32, quadrantPixels(32)));
        Sprite* sprite = Sprite::create(path);
        ASSERT_NE(sprite, nullptr);
        _timer = ProgressTimer::create(sprite);
        ASSERT_NE(_timer, nullptr);
        _timer->setPosition(kMid, kMid);  // the anchor starts at the middle
        _scene->addChild(_timer);
    }

    /// Pixels inside the filled rectangle [x0, x1) x [y0, y1) show the picture, the ones next to it
    /// outside are background.
    void expectFilled(int x0, int y0, int x1, int y1) {
        // Samples the two outermost columns and rows on each side plus the middle. For 16 to 32
        // that is 16, 17, 24, 30 and 31, so an edge off by one pixel shows up.
        for (int x : {x0, x0 + 1, (x0 + x1) / 2, x1 - 2, x1 - 1})
            for (int y : {y0, y0 + 1, (y0 + y1) / 2, y1 - 2, y1 - 1})
                EXPECT_TRUE(colorNear(pixelAt(x, y), pictureAt(x, y))) << "inside at " << x << "," << y;
        // One neighbour beyond each of the four edges. Even for the full picture these are pixels
        // 15 and 48, which are still inside the frame.
        for (auto [x, y] : {std::pair{x0 - 1, y0}, {x1, y1 - 1}, {x0, y0 - 1}, {x1 - 1, y1}})
            EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << "outside at " << x << "," << y;
    }

    engine::Scene* _scene = nullptr;
    ProgressTimer* _timer = nullptr;
};

// The middle pixel is black at zero percent, and 150 is held at 100 and fills the whole picture.
TEST_F(ProgressTimerTest, TakesTheSpritesSizeAndShowsNothingAtZero) {
    EXPECT_EQ(_timer->getContentSize(), engine::Size(32, 32));
    EXPECT_EQ(_timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(_timer->getType(), ProgressTimer::Type::RADIAL);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kMid, kMid), Color4B::BLACK));
    _timer->setPercentage(150);
    EXPECT_EQ(_timer->getPercentage(), 100);
    frame();
    expectFilled(kLow, kLow, kHigh, kHigh);
}

// A bar setting and the rectangle it should fill. x1 and y1 are the first pixels beyond the fill,
// as expectFilled takes them.
struct BarCase {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    int x0, y0, x1, y1;  // the filled frame pixels
};
// GoogleTest finds this overload by its name and prints the case through it in failure messages.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressTimerBarTest : public ProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressTimerBarTest, FillsTheShareOfTheAxesTheRateNamesFromTheMidpoint) {
    const BarCase& c = GetParam();
    // A timer starts as RADIAL, so the type has to be set for the midpoint and rate to act as a
    // bar.
    _timer->setType(ProgressTimer::Type::BAR);
    _timer->setMidpoint(c.midpoint);
    _timer->setBarChangeRate(c.rate);
    _timer->setPercentage(c.percentage);
    frame();
    expectFilled(c.x0, c.y0, c.x1, c.y1);
}

// The rectangles fit a visible share of 1 - rate + rate * percentage on each axis. A rate of 0
// therefore shows the full axis, and a rate of 0.5 at almost zero percent still shows half the
// width, 16 pixels. At 25 percent from the right, 8 of 32 pixels remain, 40 to 47.
INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressTimerBarTest,
    ::testing::Values(BarCase{"horizontal from the left", Vec2(0, 1), Vec2(1, 0), 50, 16, 16, 32, 48},
                      BarCase{"horizontal from the right", Vec2(1, 0), Vec2(1, 0), 25, 40, 16, 48, 48},
                      BarCase{"vertical from the bottom", Vec2(0, 0), Vec2(0, 1), 50, 16, 16, 48, 32},
                      BarCase{"vertical from the top", Vec2(0, 1), Vec2(0, 1), 75, 16, 24, 48, 48},
                      BarCase{"midpoint below the picture clamps to the bottom", Vec2(0, -1), Vec2(0, 1), 50,
                              16, 16, 48, 32},
                      BarCase{"both axes from the middle", Vec2(0.5f, 0.5f), Vec2(1, 1), 50, 24, 24, 40, 40},
                      BarCase{"half rate keeps half the width", Vec2(0, 0), Vec2(0.5f, 0), 0.01f, 16, 16, 32,
                              48}),
    caseName<BarCase>);

// A sweep checked by single pixels, since its edge can be slanted and a rectangle could not
// describe it.
struct RadialCase {
    const char* name;
    Vec2 midpoint;
    float percentage;
    std::vector<std::pair<int, int>> shown, hidden;  // frame pixels
};
void PrintTo(const RadialCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressTimerRadialTest : public ProgressTimerTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(ProgressTimerRadialTest, SweepsClockwiseFromTwelveOClock) {
    const RadialCase& c = GetParam();
    // The type stays at its default, RADIAL.
    _timer->setMidpoint(c.midpoint);
    _timer->setPercentage(c.percentage);
    frame();
    for (auto [x, y] : c.shown)
        EXPECT_TRUE(colorNear(pixelAt(x, y), pictureAt(x, y))) << "shown at " << x << "," << y;
    for (auto [x, y] : c.hidden)
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << "hidden at " << x << "," << y;
}

// 12.5 percent is 45 degrees, so the edge runs along the diagonal: (40, 46) above it is shown and
// (46, 40) below it is hidden. Round the bottom-left corner the whole picture lies between twelve
// and three o'clock, so 25 percent shows all of it, and the hidden pixels there lie outside the
// picture.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, ProgressTimerRadialTest,
    ::testing::Values(RadialCase{"25 percent is the top-right quadrant",
                                 Vec2(0.5f, 0.5f),
                                 25,
                                 {{32, 32}, {32, 47}, {47, 47}, {47, 32}, {40, 40}},
                                 {{31, 47}, {47, 31}, {31, 31}, {20, 20}, {20, 44}, {44, 20}}},
                      RadialCase{"12.5 percent stops at the top-right corner",
                                 Vec2(0.5f, 0.5f),
                                 12.5f,
                                 {{33, 46}, {40, 46}, {46, 47}},
                                 {{46, 33}, {46, 40}, {31, 46}}},
                      RadialCase{"75 percent leaves the top-left quadrant",
                                 Vec2(0.5f, 0.5f),
                                 75,
                                 {{40, 40}, {40, 20}, {20, 20}, {16, 31}, {47, 16}},
                                 {{20, 44}, {31, 32}, {16, 32}, {31, 47}}},
                      RadialCase{"a quarter turn round the bottom-left corner covers everything",
                                 Vec2(0, 0),
                                 25,
                                 {{16, 16}, {16, 47}, {47, 47}, {47, 16}, {32, 32}},
                                 {{15, 32}, {48, 32}}}),
    caseName<RadialCase>);

// Halfway from 20 to 70 is 45, with a tolerance of 1 for how the frames fall. The next 0.6 seconds
// pass the end of the action, where the value must stop at exactly 70.
TEST_F(ProgressTimerTest, ProgressToDrivesThePercentageUnderTheClock) {
    _timer->setType(ProgressTimer::Type::BAR);
    _timer->setMidpoint(Vec2(0, 0));
    _timer->setBarChangeRate(Vec2(1, 0));
    _timer->setPercentage(20);
    _timer->runAction(engine::ProgressTo::create(1, 70));
    frame();  // the action starts
    advanceSeconds(0.5);
    EXPECT_NEAR(_timer->getPercentage(), 45, 1);
    advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(_timer->getPercentage(), 70);
    frame();
    // The edge falls at 16 + 22.4 = 38.4, short of the centre of pixel 38, so pixel 37 is the last
    // one filled.
    expectFilled(kLow, kLow, 38, kHigh);  // 70 % of 32 pixels, rounded where the edge falls

    _timer->runAction(engine::ProgressFromTo::create(0.5f, 100, 0));
    advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(_timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, DrawsInTheSpritesAndItsOwnColourAndOpacity) {
    // The picture must be fully shown, because the sampled pixel (40, 20) lies in its white
    // quadrant, where a tint appears unmixed.
    _timer->setPercentage(100);
    _timer->getSprite()->setColor(engine::Color3B(255, 0, 0));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(40, 20), Color4B::RED)) << "white tinted by the sprite";
    _timer->setOpacity(128);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(40, 20), Color4B(128, 0, 0, 255), 1)) << "half over black";
}

}  // namespace
}  // namespace enginetest
