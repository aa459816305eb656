/*
 * Checks the ribbon that a moving streak leaves behind: which points it records, how they fade and
 * which pixels the ribbon covers. Most tests move a streak by one position per frame and then read
 * its points, opacities or pixels. Fading depends on the time step, so the number of frames is
 * part of each expectation. A subclass reads the streak's protected arrays, both to remove itself
 * after fading and to show the edges to a test.
 */
#include "engine/nodes/MotionStreak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/TextureCache.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::MotionStreak;
using engine::Vec2;

// One thirtieth per frame, so a point lasts 30 frames.
constexpr float kFadeStep = (1.0f / 60) / 0.5f;  // opacity lost per frame with a fade of 0.5 s

/// Lit by the white ribbon (opacity near 1) rather than background.
::testing::AssertionResult lit(Color4B pixel) {
    // The limit of 200 allows for points that have already faded a little: three frames at
    // kFadeStep leave 0.9, or about 230.
    if (pixel.r >= 200 && pixel.g >= 200 && pixel.b >= 200) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rgb (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ") is not lit";
}

/// What a framework subclass does: it starts with every slot at zero and leaves its parent once
/// every point it holds has faded, reading only the streak's protected state.
class SelfRemovingStreak : public MotionStreak {
public:
    // Returns null when the settings are rejected; otherwise the streak is autoreleased, so a
    // caller that keeps it past its parent must hold a reference.
    static SelfRemovingStreak* create(float fade, float minSeg, float stroke) {
        auto* streak = new SelfRemovingStreak();
        if (!streak->initWithFade(fade, minSeg, stroke, Color3B::WHITE, "")) {
            delete streak;
            return nullptr;
        }
        streak->autorelease();
        // Clears every slot before any point is recorded, so that an opacity above zero can only
        // come from a recorded point.
        std::fill(streak->_pointOpacity.begin(), streak->_pointOpacity.begin() + streak->_maxPoints, 0.0f);
        return streak;
    }
    // Runs the check before the base update and returns after removal, so the faded points are
    // still held when the streak leaves.
    void update(float dt) override {
        const auto held = _pointOpacity.begin() + _pointCount;
        // The count is tested first because none_of is true for an empty range; without it a
        // streak that never moved would leave at once.
        if (_pointCount > 0 && std::none_of(_pointOpacity.begin(), held, [](float o) { return o > 0; })) {
            removeFromParent();
            return;
        }
        MotionStreak::update(dt);
    }
    // Two entries per point, the left edge first: point i has its left edge at index 2 * i.
    const std::vector<Vec2>& edges() const { return _edges; }
};

class MotionStreakTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
    }

    /// Moves streak to each point in turn, one frame each.
    void moveThrough(MotionStreak* streak, std::initializer_list<Vec2> points) {
        // The position is set before the frame, so each point is seen by exactly one update before
        // the next one replaces it.
        for (Vec2 point : points) {
            streak->setPosition(point);
            frame();
        }
    }

    engine::Scene* _scene = nullptr;
};

TEST_F(MotionStreakTest, RecordsPointsWhileMovingAndFadesThemUnderAFixedStep) {
    MotionStreak* streak = MotionStreak::create(0.5f, 5, 8, Color3B::WHITE, "");
    ASSERT_NE(streak, nullptr);
    // Thirty frames in half a second, plus two, make 32.
    EXPECT_EQ(streak->getMaxPoints(), 32u);
    _scene->addChild(streak);
    advance(3);
    EXPECT_EQ(streak->getPointCount(), 0u) << "nothing before the first position";

    moveThrough(streak, {Vec2(10, 32), Vec2(20, 32), Vec2(30, 32), Vec2(40, 32)});
    ASSERT_EQ(streak->getPointCount(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(streak->getPoints()[i], Vec2(10 + 10 * i, 32));
        // Point i is 3 - i frames older than the newest one, so the opacities run from 0.9 up to
        // 1.
        EXPECT_NEAR(streak->getPointOpacities()[i], 1 - kFadeStep * (3 - i), 1e-5) << i;
    }
    // Drawn one stroke wide along the points: y 28..35 lit.
    for (auto [x, y] : {std::pair{12, 32}, {25, 28}, {25, 35}, {38, 32}})
        EXPECT_TRUE(lit(pixelAt(x, y))) << x << "," << y;
    // One row below and above the stroke, then just before the first point and behind the last.
    for (auto [x, y] : {std::pair{25, 27}, {25, 36}, {8, 32}, {42, 32}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << x << "," << y;

    // Only 3 from the last point at x = 40, while the minimum segment is 5.
    moveThrough(streak, {Vec2(43, 32)});
    EXPECT_EQ(streak->getPointCount(), 4u) << "closer than the minimum segment: not recorded";
    // The frame still fades the earlier points although it records none.
    EXPECT_NEAR(streak->getPointOpacities()[3], 1 - kFadeStep, 1e-5);

    // Standing still, every point fades out and leaves; the head is recorded afresh on its own.
    advance(32);
    // Thirty frames empty the streak; with no point left to measure a distance from, the standing
    // head is recorded again.
    ASSERT_EQ(streak->getPointCount(), 1u);
    EXPECT_EQ(streak->getPoints()[0], Vec2(43, 32));
    EXPECT_TRUE(colorNear(pixelAt(25, 32), Color4B::BLACK)) << "one point draws no ribbon";
}

TEST_F(MotionStreakTest, RibbonStaysInTheParentsSpaceWhileTheHeadMoves) {
    engine::Node* parent = engine::Node::create();
    // The points lie at y = 16 in the parent, so the ribbon is expected around y = 32 in the
    // frame; a stroke of 4 covers rows 30 to 33.
    parent->setPosition(8, 16);
    _scene->addChild(parent);
    MotionStreak* streak = MotionStreak::create(1, 0, 4, Color3B::WHITE, nullptr);
    ASSERT_NE(streak, nullptr);
    parent->addChild(streak);
    moveThrough(streak, {Vec2(0, 16), Vec2(20, 16), Vec2(40, 16)});

    for (auto [x, y] : {std::pair{9, 32}, {30, 33}, {46, 30}})
        EXPECT_TRUE(lit(pixelAt(x, y))) << x << "," << y;
    // The last pixel, at row 48, would be lit if the streak's own position were added to the
    // ribbon a second time.
    for (auto [x, y] : {std::pair{30, 34}, {30, 29}, {50, 32}, {30, 48}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << x << "," << y;
}

TEST_F(MotionStreakTest, TextureRunsAcrossTheStroke) {
    // Left column red, right column green: the left of the direction of travel shows red.
    const std::string path = writablePath() + "columns.png";
    ASSERT_TRUE(writeTestPng(path, 2, 2, {Color4B::RED, Color4B::GREEN, Color4B::RED, Color4B::GREEN}));
    engine::Texture2D* texture = director()->getTextureCache()->addImage(path);
    ASSERT_NE(texture, nullptr);
    // Nearest sampling keeps the two columns apart; smooth filtering would mix red and green
    // across the stroke.
    texture->setAliasTexParameters();
    // A fade of 10 seconds keeps the loss over these few frames within the colour tolerance of 3.
    MotionStreak* streak = MotionStreak::create(10, 0, 8, Color3B::WHITE, texture);
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    _scene->addChild(streak);
    moveThrough(streak, {Vec2(10, 32), Vec2(30, 32), Vec2(50, 32)});

    // Travelling right, the left side is up, so red lies above the centre line and green below.
    EXPECT_TRUE(colorNear(pixelAt(30, 34), Color4B::RED, 3));
    EXPECT_TRUE(colorNear(pixelAt(30, 29), Color4B::GREEN, 3));
    moveThrough(streak, {Vec2(50, 10)});  // turning right: red now on the outer, right-hand side
    EXPECT_TRUE(colorNear(pixelAt(52, 20), Color4B::RED, 3));
    EXPECT_TRUE(colorNear(pixelAt(47, 20), Color4B::GREEN, 3));
}

TEST_F(MotionStreakTest, FastModeLeavesEarlierEdgesAsTheyWereRecorded) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "smooth");
        SelfRemovingStreak* streak = SelfRemovingStreak::create(1, 0, 8);
        ASSERT_NE(streak, nullptr);
        streak->setFastMode(fast);
        _scene->addChild(streak);
        moveThrough(streak, {Vec2(10, 32), Vec2(30, 32), Vec2(30, 52)});
        ASSERT_EQ(streak->getPointCount(), 3u);
        // The corner point: its left edge as recorded going right, or turned halfway into the bend.
        const Vec2 expected = fast ? Vec2(30, 36) : Vec2(30 - 2.828427f, 32 + 2.828427f);
        // Index 2 is the left edge of the second point, the corner. With half a stroke of 4, fast
        // mode keeps (30, 32 + 4), while smooth mode turns the offset by 45 degrees to (-2.83,
        // 2.83).
        EXPECT_TRUE(streak->edges()[2].fuzzyEquals(expected, 1e-4f))
            << streak->edges()[2].x << "," << streak->edges()[2].y;
        // Taken out so that the second pass runs with its own streak alone in the scene.
        streak->removeFromParent();
    }
}

TEST_F(MotionStreakTest, SubclassSeesEveryPointFadeAndLeavesItsParent) {
    // The streak removes itself from its parent during the test; this reference keeps it alive for
    // the checks that follow.
    engine::RefPtr<SelfRemovingStreak> streak = SelfRemovingStreak::create(0.5f, 10, 16);
    ASSERT_NE(streak.get(), nullptr);
    _scene->addChild(streak.get());
    advance(5);
    EXPECT_EQ(streak->getParent(), _scene) << "never moved: no points, nothing to fade";

    moveThrough(streak.get(), {Vec2(10, 32), Vec2(30, 32)});
    // 25 frames are fewer than the 30 a point lasts; the next 10 take it past that.
    advance(25);
    EXPECT_EQ(streak->getParent(), _scene) << "still fading";
    advance(10);
    EXPECT_EQ(streak->getParent(), nullptr);
    EXPECT_GT(streak->getPointCount(), 0u);
}

TEST_F(MotionStreakTest, PointCountStopsAtTheMaximum) {
    // 0.1 s is 6 frames, plus two makes 8 slots.
    MotionStreak* streak = MotionStreak::create(0.1f, 0, 4, Color3B::WHITE, "");
    ASSERT_NE(streak, nullptr);
    ASSERT_EQ(streak->getMaxPoints(), 8u);
    _scene->addChild(streak);
    // Four updates a sixtieth of a second: points outlive the slots.
    for (int i = 0; i < 20; ++i) {
        streak->setPosition(2.0f * i, 32);
        advance(1, 1.0f / 240);
    }
    // The 20 updates take 20/240 = 0.083 s, less than the fade time, so no slot becomes free in
    // between. The first eight positions stay, and slot 7 holds x = 14.
    EXPECT_EQ(streak->getPointCount(), 8u);
    EXPECT_EQ(streak->getPoints()[7], Vec2(2.0f * 7, 32)) << "a full streak records nothing new";
}

TEST_F(MotionStreakTest, BadSettingsGiveNull) {
    // Zero and negative fade times are refused, as is a texture path with no file behind it.
    EXPECT_EQ(MotionStreak::create(0, 5, 8, Color3B::WHITE, ""), nullptr) << "no fade time";
    EXPECT_EQ(MotionStreak::create(-1, 5, 8, Color3B::WHITE, ""), nullptr);
    EXPECT_EQ(MotionStreak::create(0.5f, 5, 8, Color3B::WHITE, writablePath() + "missing.png"), nullptr);
}

}  // namespace
}  // namespace enginetest
