// KQUtils' Bezier paths from property lists (sampled points and move actions) and particle systems
// started from particle lists.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQUtils.h"
#include "tests/framework/core/KQTestNode.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

// Adds the writable folder to the search paths, so that a property list written by a test is found
// by its bare name, as a path list of the program would be. writePath makes such lists from plain
// strings, and the derived fixtures build on both.
class KQUtilsBezierTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::instance().addSearchPath(writablePath());
    }

    /// Writes a Bezier-path property list with these "points" and "curves" strings.
    void writePath(const std::string& name, const std::vector<std::string>& points,
                   const std::vector<std::string>& curves) {
        auto strings = [](const std::vector<std::string>& texts) {
            engine::ValueVector values;
            for (const std::string& text : texts) values.emplace_back(text);
            return engine::Value(values);
        };
        engine::ValueMap root{{"points", strings(points)}, {"curves", strings(curves)}};
        // A failed assertion in a helper leaves only the helper. The calling test goes on and then
        // fails at its own checks.
        ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(root, writablePath() + name));
    }
};

::testing::AssertionResult pointsNear(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    // The sizes are compared first, so the loop can index both lists. Returning an AssertionResult
    // lets the caller's EXPECT_TRUE name the first point that is off.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (!actual[i].fuzzyEquals(expected[i], 1e-3f))
            return ::testing::AssertionFailure()
                   << "point " << i << " is (" << actual[i].x << ", " << actual[i].y << "), expected ("
                   << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

// ---- sampling one segment

struct SegmentCase {
    const char* name;
    // p0 and p3 are the ends of the segment, p1 and p2 its handles.
    Vec2 p0, p1, p2, p3;
    // The spacing is the wanted distance between points, and samples is how finely the length is
    // measured. Together they decide how many points come out.
    int spacing, samples;
    std::vector<Vec2> expected;
};
void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name;
}

class KQUtilsSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

/// x = 100 t^2 (3 - 2t) on the x axis: the segment (0,0) (0,0) (100,0) (100,0) at t.
Vec2 easeAt(float t) {
    // With p0 = p1 = 0 and p2 = p3 = 100 the cubic reduces to 100 * (3(1 - t)t^2 + t^3) = 100 t^2
    // (3 - 2t). At t = 0.2 that is 100 * 0.04 * 2.6 = 10.4.
    return Vec2(100 * t * t * (3 - 2 * t), 0);
}
/// easeAt(k / m) for k = 0 .. m-1.
std::vector<Vec2> easeSteps(int m) {
    std::vector<Vec2> points;
    // k stops before m because the sampling leaves out the end of the segment; in a path the next
    // segment starts there.
    for (int k = 0; k < m; ++k) points.push_back(easeAt(static_cast<float>(k) / static_cast<float>(m)));
    return points;
}

TEST_P(KQUtilsSegmentTest, AppendsPointsAtEqualStepsOfTAsManyAsTheMeasuredLengthOverTheSpacing) {
    const SegmentCase& c = GetParam();
    // A point that is already in the list must survive, which shows that the function appends and
    // does not clear.
    std::vector<Vec2> out{Vec2(-1, -1)};
    KQUtils::getPointVector(out, c.p0, c.p1, c.p2, c.p3, c.spacing, c.samples);
    std::vector<Vec2> expected{Vec2(-1, -1)};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_TRUE(pointsNear(out, expected));
}

const Vec2 kO(0, 0), kE(100, 0);
// The number of points is the measured length divided by the spacing, rounded down: 50 / 10 = 5
// and 84.375 / 10 gives 8. The measurement stops short of the end, so few samples give fewer
// points. In the last case the length is 2.5, less than one spacing of 10, and no point comes out
// at all.
INSTANTIATE_TEST_SUITE_P(
    Segments, KQUtilsSegmentTest,
    ::testing::Values(
        // Two samples measure up to B(0.5) = (50, 0): L = 50, five points.
        SegmentCase{
            "TwoSamples", kO, kO, kE, kE, 10, 2, {{0, 0}, {10.4f, 0}, {35.2f, 0}, {64.8f, 0}, {89.6f, 0}}},
        SegmentCase{"SamplesBelowTwoCountAsTwo", kO, kO, kE, kE, 10, 0, easeSteps(5)},
        SegmentCase{"OneSampleCountsAsTwo", kO, kO, kE, kE, 10, 1, easeSteps(5)},
        // Four samples measure up to B(0.75) = (84.375, 0): eight points.
        SegmentCase{"FourSamples", kO, kO, kE, kE, 10, 4, easeSteps(8)},
        SegmentCase{"SpacingZeroCountsAsOne", kO, kO, kE, kE, 0, 2, easeSteps(50)},
        SegmentCase{"NegativeSpacingCountsAsOne", kO, kO, kE, kE, -3, 2, easeSteps(50)},
        SegmentCase{"ShorterThanTheSpacing", kO, kO, {5, 0}, {5, 0}, 10, 2, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(KQUtilsSegmentLimitTest, FarOutCoordinatesGiveABoundedNumberOfPointsAndNonNumbersNone) {
    std::vector<Vec2> out;
    // At a spacing of 1 the measured length would ask for about 5e29 points. The count is capped
    // at 65536 and a message is logged.
    KQUtils::getPointVector(out, kO, kO, Vec2(1e30f, 0), Vec2(1e30f, 0), 1, 2);
    EXPECT_EQ(out.size(), 65536u);
    EXPECT_TRUE(engine::Log::contains("asks for"));
    out.clear();
    KQUtils::getPointVector(out, kO, kO, Vec2(3e38f, 0), Vec2(-3e38f, 0), 1,
                            8);  // lengths overflow to infinity
    EXPECT_EQ(out.size(), 65536u);
    out.clear();
    // A coordinate that is not a number gives no usable length, so no points are added.
    KQUtils::getPointVector(out, kO, kO, Vec2(std::nanf(""), 0), kE, 1, 2);
    EXPECT_TRUE(out.empty());
}

// ---- point lists

TEST_F(KQUtilsBezierTest, PointListsSampleEachSegmentAndEndAtTheLastAnchor) {
    // Handles on their anchors: straight segments walked at 3t^2 - 2t^3.
    writePath("path.plist", {"{0,0}|{0,0}|{0,0}", "{30,0}|{30,0}|{30,0}", "{30,40}|{30,40}|{30,40}"},
              {"0,1,2", "2", "0,7,1", ""});
    // With spacing 5 and two samples, half of each segment is measured. The first segment is 30
    // long: 15 / 5 = 3 points, the second at 30 * 7 / 27 = 7.7778. The second is 40 long: 20 / 5 =
    // 4 points. The last anchor is added once at the end, which makes 3 + 4 + 1 = 8.
    const auto lists = KQUtils::readBezierPonitsFromPlist("path.plist", 5, 2);
    // Each curve string gives a list, even an empty one, so the index of a list matches that of
    // its string.
    ASSERT_EQ(lists.size(), 4u);
    const std::vector<Vec2> walk{{0, 0},      {7.7778f, 0}, {22.2222f, 0}, {30, 0},
                                 {30, 6.25f}, {30, 20},     {30, 33.75f},  {30, 40}};
    EXPECT_TRUE(pointsNear(lists[0], walk));
    EXPECT_TRUE(lists[1].empty()) << "one entry makes no segment";
    // Skipping the bad entry joins its neighbours: 0,7,1 is walked as 0,1.
    EXPECT_TRUE(pointsNear(lists[2], {{0, 0}, {7.7778f, 0}, {22.2222f, 0}, {30, 0}})) << "entry 7 is skipped";
    EXPECT_TRUE(lists[3].empty());
    EXPECT_TRUE(engine::Log::contains("entry 7"));
}

TEST_F(KQUtilsBezierTest, EntriesReadAnchorAndHandlesAndMissingPiecesKeepTheLastValues) {
    // An entry is written as anchor, incoming handle, outgoing handle. The second has no handles
    // and the third has a handle without a comma.
    writePath("odd.plist", {"{1,2}|{3,4}|{5,6}", "{7,8}", "{9,10}|{11}"}, {"0,1,2"});
    const auto curves = KQUtils::preReadBezierPlist("odd.plist");
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].size(), 3u);
    EXPECT_EQ(curves[0][0].anchor, Vec2(1, 2));
    EXPECT_EQ(curves[0][0].inHandle, Vec2(3, 4));
    EXPECT_EQ(curves[0][0].outHandle, Vec2(5, 6));
    // The missing handles take the last pair read, which is this entry's own anchor, and not (5,
    // 6) from the entry before. An entry without handles therefore has both of them on its anchor.
    EXPECT_EQ(curves[0][1].inHandle, Vec2(7, 8));
    EXPECT_EQ(curves[0][1].outHandle, Vec2(7, 8));
    EXPECT_EQ(curves[0][2].anchor, Vec2(9, 10));
    EXPECT_EQ(curves[0][2].inHandle, Vec2(9, 10)) << "no comma: the previous reading stays";
    EXPECT_EQ(curves[0][2].outHandle, Vec2(9, 10));

    // A file that cannot be found gives an empty result, which callers can loop over as usual.
    EXPECT_TRUE(KQUtils::preReadBezierPlist("missing.plist").empty());
    EXPECT_TRUE(KQUtils::readBezierActionPlist("missing.plist", 1, true).empty());
}

// ---- action lists

/// B(0.5) of a cubic Bezier.
Vec2 midpoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    // At t = 0.5 the weights of a cubic are 1/8, 3/8, 3/8 and 1/8.
    return (p0 + p1 * 3 + p2 * 3 + p3) / 8;
}

// Offers a path whose handles lie off their anchors and differ from each other, so a move that
// picks the wrong handle misses the expected midpoint. The node is only a target that the actions
// are applied to by hand; most tests need no running scene for that.
class KQUtilsBezierActionTest : public KQUtilsBezierTest {
protected:
    void SetUp() override {
        KQUtilsBezierTest::SetUp();
        writePath("moves.plist",
                  {"{0,0}|{-10,0}|{0,30}", "{60,0}|{60,30}|{60,-30}", "{60,60}|{90,60}|{30,60}"},
                  {"0,2,1", "0,1,2", "1"});
        node = engine::Node::create();
    }

    /// Starts action on the node standing at from and returns where it puts the node at t.
    Vec2 at(engine::FiniteTimeAction* action, Vec2 from, float t) {
        // The node must stand at the start before the action is started, as the move begins
        // wherever its target is at that moment.
        node->setPosition(from);
        action->startWithTarget(node.get());
        action->update(t);
        return node->getPosition();
    }

    // Keeps the node alive beyond the autorelease pool, since not all tests add it to a scene.
    engine::RefPtr<engine::Node> node;
};

TEST_F(KQUtilsBezierActionTest, MovesTakeTheirHandlesFromTheCurvesOwnEntries) {
    const auto lists = KQUtils::readBezierActionPlist("moves.plist", 2, false);
    ASSERT_EQ(lists.size(), 3u);
    const auto& skipping = lists[0];  // 0, 2, 1
    // The first action puts the node on the first entry, and one move follows for each further
    // entry.
    ASSERT_EQ(skipping.size(), 3u);
    EXPECT_EQ(at(skipping[0].get(), Vec2(9, 9), 1), Vec2(0, 0));
    EXPECT_FLOAT_EQ(skipping[1]->getDuration(), 2);
    // From entry 0 (its outgoing handle) to entry 2 (its incoming handle).
    const Vec2 e0(0, 0), e1(60, 0), e2(60, 60);
    // The midpoint is ((0, 0) + 3 * (0, 30) + 3 * (90, 60) + (60, 60)) / 8 = (41.25, 41.25).
    // Taking the handles by position in the file, from entry 1 instead of entry 2, would miss it.
    EXPECT_TRUE(at(skipping[1].get(), e0, 0.5f).fuzzyEquals(midpoint(e0, {0, 30}, {90, 60}, e2), 1e-3f));
    EXPECT_TRUE(at(skipping[1].get(), e0, 1).fuzzyEquals(e2, 1e-3f));
    // From entry 2 to entry 1.
    EXPECT_TRUE(at(skipping[2].get(), e2, 0.5f).fuzzyEquals(midpoint(e2, {30, 60}, {60, 30}, e1), 1e-3f));
    EXPECT_TRUE(at(skipping[2].get(), e2, 1).fuzzyEquals(e1, 1e-3f));

    ASSERT_EQ(lists[2].size(), 1u) << "a single entry: only the place";
}

TEST_F(KQUtilsBezierActionTest, AClosedPathReturnsFromTheLastCurveEntryToTheFirst) {
    const auto lists = KQUtils::readBezierActionPlist("moves.plist", 1, true);
    const auto& closed = lists[1];  // 0, 1, 2
    ASSERT_EQ(closed.size(), 3u);
    const Vec2 e0(0, 0), e1(60, 0);
    EXPECT_TRUE(at(closed[1].get(), e0, 1).fuzzyEquals(e1, 1e-3f));
    // The last move leaves entry 2 unvisited: from entry 2's outgoing handle back to entry 0.
    EXPECT_TRUE(at(closed[2].get(), e1, 0.5f).fuzzyEquals(midpoint(e1, {30, 60}, {-10, 0}, e0), 1e-3f));
    EXPECT_TRUE(at(closed[2].get(), e1, 1).fuzzyEquals(e0, 1e-3f));
}

TEST_F(KQUtilsBezierActionTest, AListRunsAsASequenceOnTheNode) {
    engine::Scene* scene = runScene();
    scene->addChild(node.get());
    // Far from the path, so the check after the first step shows that the sequence starts by
    // placing the node and not by moving it from here.
    node->setPosition(500, 500);
    const auto lists = KQUtils::readBezierActionPlist("moves.plist", 0.5f, false);
    std::vector<engine::FiniteTimeAction*> actions;
    // These are bare pointers; the lists own the actions and have to stay alive until the sequence
    // has been created.
    for (const auto& action : lists[1]) actions.push_back(action.get());
    node->runAction(engine::Sequence::create(actions));
    advance(1);
    // The first move may already have begun within this step, hence the wide tolerance of 10.
    EXPECT_LT(node->getPosition().distance(Vec2(0, 0)), 10) << "placed on the first entry at once";
    // Two moves of 0.5 seconds take 1 second, so 1.1 seconds is enough to reach the last entry.
    advanceSeconds(1.1);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(60, 60), 1e-3f));
}

// ---- particles

class KQUtilsParticleTest : public KQUtilsBezierTest {
protected:
    void SetUp() override {
        KQUtilsBezierTest::SetUp();
        // The system emits for 0.2 seconds and its particles live for 0.1, so it has finished long
        // before the 1 second that the removal test waits.
        const engine::ValueMap list{
            {"maxParticles", engine::Value(4)},        {"duration", engine::Value(0.2f)},
            {"particleLifespan", engine::Value(0.1f)}, {"startParticleSize", engine::Value(4.0f)},
            {"startColorAlpha", engine::Value(1.0f)},  {"finishColorAlpha", engine::Value(1.0f)}};
        ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(list, writablePath() + "star.plist"));
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(KQUtilsParticleTest, TheSystemIsAttachedUnderItsPathWithItsPlacementScaleAndRotation) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(200, 100));
    scene->addChild(parent);
    // The arguments after the parent are the z order, removal when finished, centring on the
    // parent, position, scale and rotation.
    engine::ParticleSystemQuad* system =
        KQUtils::playParticle("star.plist", parent, 7, false, false, Vec2(3, 4), 1.5f, 30);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getParent(), parent);
    // The path doubles as the node's name, so a running system can be found again under it.
    EXPECT_EQ(parent->getChildByName("star.plist"), system);
    EXPECT_EQ(system->getLocalZOrder(), 7);
    EXPECT_EQ(system->getPosition(), Vec2(3, 4));
    EXPECT_EQ(system->getScale(), 1.5f);
    EXPECT_EQ(system->getRotation(), 30);
    EXPECT_FALSE(system->isAutoRemoveOnFinish());

    // Centring is on, so the position (3, 4) passed here is ignored. The weak pointer is needed
    // because the system removes itself and would leave a plain pointer dangling.
    engine::WeakPtr<engine::ParticleSystemQuad> centred(
        KQUtils::playParticle("star.plist", parent, 0, true, true, Vec2(3, 4), 1, 0));
    ASSERT_NE(centred.get(), nullptr);
    EXPECT_EQ(centred->getPosition(), Vec2(100, 50)) << "half the content size of a plain parent";
    advanceSeconds(1);
    EXPECT_EQ(centred.get(), nullptr) << "removed when finished";
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // The first system has finished by now as well, but it was started without removal and stays
    // until somebody removes it.
    EXPECT_EQ(system->getParent(), parent);
}

TEST_F(KQUtilsParticleTest, AFrameworkParentCentresOnItsContentRectangle) {
    KQLayer* parent = KQLayer::create();  // as large as the design area; its content is its child
    kqtest::KQTestNode* child = kqtest::KQTestNode::create(engine::Size(40, 20));
    child->setPosition(10, 10);
    parent->addChild(child);
    engine::ParticleSystemQuad* system =
        KQUtils::playParticle("star.plist", parent, 0, false, true, Vec2(), 1, 0);
    ASSERT_NE(system, nullptr);
    // The child covers x 10..50 and y 10..30, whose centre is (30, 20). Half the layer's own size
    // would give the middle of the design area instead.
    EXPECT_EQ(system->getPosition(), Vec2(30, 20));
}

TEST_F(KQUtilsParticleTest, WithoutParentOrListNothingStarts) {
    EXPECT_EQ(KQUtils::playParticle("star.plist", nullptr, 0, true, false, Vec2(), 1, 0), nullptr);
    EXPECT_TRUE(engine::Log::contains("no parent"));
    engine::Node* parent = engine::Node::create();
    EXPECT_EQ(KQUtils::playParticle("particles/none.plist", parent, 0, true, false, Vec2(), 1, 0), nullptr);
    // The missing list is noticed before anything is attached, so the parent is left as it was.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
