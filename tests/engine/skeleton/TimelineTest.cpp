/*
 * Checks keyed animation from the curves upwards. A Curve turns the fraction of time between two
 * keys into a fraction of the change in value, a BoneTimeline finds the key for a time, and an
 * Animation applies its timelines to a skeleton. The fixture's tests set or read the local pose,
 * call applyAt and look at the fields directly, so no world transform update is needed. Keyed bone
 * values are relative to the setup pose: rotation, translation and shear are added to it and scale
 * is multiplied.
 */
#include "engine/skeleton/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine::skeleton;
using engine::RefPtr;

/// y of the Bezier whose control x are 1/3 and 2/3, where x(t) = t.
float thirdsBezier(float t, float cy1, float cy2) {
    // With control x of 1/3 and 2/3, x(t) = s*s*t + 2*s*t*t + t*t*t = t * (s + t)^2 = t, so the
    // percent can be used as t without solving for it.
    const float s = 1 - t;
    return 3 * s * s * t * cy1 + 3 * s * t * t * cy2 + t * t * t;
}

TEST(CurveTest, LinearAndSteppedCurves) {
    for (float p : {0.0f, 0.3f, 0.75f, 1.0f}) EXPECT_FLOAT_EQ(Curve::linear().apply(p), p);
    // A stepped curve gives 0 right up to the next key and jumps only at 1.
    for (float p : {0.0f, 0.5f, 0.999f}) EXPECT_EQ(Curve::stepped().apply(p), 0);
    EXPECT_EQ(Curve::stepped().apply(1), 1);
}

TEST(CurveTest, BezierFollowsTheCubicThroughItsControlPoints) {
    const Curve thirds = Curve::bezier(1.0f / 3, 0.8f, 2.0f / 3, 1.2f);
    for (float p : {0.1f, 0.2f, 0.5f, 0.9f})
        EXPECT_NEAR(thirds.apply(p), thirdsBezier(p, 0.8f, 1.2f), 1e-5) << p;
    EXPECT_NEAR(thirds.apply(0), 0, 1e-6);
    EXPECT_NEAR(thirds.apply(1), 1, 1e-6);

    // An ease in and out: symmetric about the middle, slow at both ends, rising throughout.
    const Curve ease = Curve::bezier(0.25f, 0, 0.75f, 1);
    // The control points mirror each other through (0.5, 0.5), so the values at p and 1 - p add up
    // to 1.
    EXPECT_NEAR(ease.apply(0.5f), 0.5f, 1e-5);
    EXPECT_NEAR(ease.apply(0.2f) + ease.apply(0.8f), 1, 1e-5);
    EXPECT_LT(ease.apply(0.2f), 0.2f);
    float previous = 0;
    for (int i = 1; i <= 20; ++i) {
        const float value = ease.apply(i / 20.0f);
        EXPECT_GT(value, previous);
        previous = value;
    }
}

TEST(CurveTest, BezierValuesAreTheCubicSolvedToFloatPrecision) {
    // The cubic solved in double precision by halving: x(t) = percent, then y(t).
    auto exact = [](const Curve& curve, double percent) {
        auto at = [](double t, double p1, double p2) {
            const double s = 1 - t;
            return 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t;
        };
        double low = 0, high = 1;
        // Raises low while the middle's x is still below the percent and lowers high otherwise.
        // This works because control x within 0..1 keeps x(t) from decreasing. Sixty halvings
        // shrink the interval to about 1e-18, finer than the float result being checked.
        for (int i = 0; i < 60; ++i)
            (at((low + high) / 2, curve.cx1, curve.cx2) < percent ? low : high) = (low + high) / 2;
        return at((low + high) / 2, curve.cy1, curve.cy2);
    };
    // Shapes that are hard on a solver. Control x of 0 and 1 makes the slope of x(t) zero at both
    // ends; 0.9 and 0.1 leaves it at only 0.15 in the middle, where y changes ten times as fast as
    // x.
    const struct {
        const char* what;
        Curve curve;
    } cases[] = {
        {"ease in and out", Curve::bezier(0.25f, 0, 0.75f, 1)},
        {"straight in time", Curve::bezier(1.0f / 3, 0.8f, 2.0f / 3, 1.2f)},
        {"flat in time at both ends", Curve::bezier(0, 0.5f, 1, 0.5f)},
        {"fast through the middle", Curve::bezier(0.9f, 0, 0.1f, 1)},
        {"overshooting both ways", Curve::bezier(0.1f, -0.5f, 0.2f, 1.5f)},
    };
    for (const auto& c : cases)
        for (int i = 0; i <= 100; ++i) {
            const float percent = static_cast<float>(i) / 100;
            EXPECT_NEAR(c.curve.apply(percent), exact(c.curve, percent), 1e-6) << c.what << " at " << percent;
        }
}

TEST(CurveTest, BezierControlXIsHeldWithinTheKeys) {
    // Control x outside 0..1 could make time run backwards between two keys, so it is clamped.
    // Control y is left free, which is what lets a curve overshoot.
    const Curve wild = Curve::bezier(-1, 0.5f, 2, 0.5f);
    EXPECT_EQ(wild.cx1, 0);
    EXPECT_EQ(wild.cx2, 1);
}

TEST(BoneTimelineTest, FindsTheKeyAtOrBeforeTheTimeInShortAndLongTimelines) {
    // Held keys at every half second whose values are their numbers; short timelines are searched one
    // key after the other, long ones by halving.
    for (int keys : {3, 8, 9, 40}) {
        BoneTimeline timeline(Timeline::Type::Translate, 0);
        for (int key = 0; key < keys; ++key)
            timeline.addFrame(key * 0.5f, static_cast<float>(key), -static_cast<float>(key),
                              Curve::stepped());
        float x = 0, y = 0;
        // Before the first key there is no value, and the false result tells the caller to leave
        // the pose alone.
        EXPECT_FALSE(timeline.valueAt(-0.25f, x, y)) << keys;
        // Quarter-second steps land on a key and between two keys in turn, then run on past the
        // last one. These times are exact in float, so a time meant to hit a key does hit it.
        for (int step = 0; step <= 2 * keys + 2; ++step) {
            const float time = step * 0.25f;
            // Step 5 is 1.25 s, and 5 / 2 = 2 is the key at 1.0 s. The minimum keeps the last key
            // in force after the end.
            const int expected = std::min(step / 2, keys - 1);
            ASSERT_TRUE(timeline.valueAt(time, x, y)) << keys << " keys at " << time;
            EXPECT_EQ(x, static_cast<float>(expected)) << keys << " keys at " << time;
            EXPECT_EQ(y, -static_cast<float>(expected)) << keys << " keys at " << time;
        }
    }
}

// The arm's setup values (x 5, rotation 10, scaleX 2) show whether a key adds, multiplies or
// replaces. Rotation starts only at 1 s while the other bone keys start at 0.
constexpr const char* kKeys = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 5, "rotation": 10, "scaleX": 2 } ],
  "slots": [ { "name": "arm", "bone": "arm" }, { "name": "back", "bone": "root" } ],
  "skins": { "default": { "arm": { "box": {} } } },
  "animations": {
    "keys": {
      "bones": { "arm": {
        "rotate": [ { "time": 1, "angle": 0 }, { "time": 2, "angle": 60, "curve": "stepped" },
                    { "time": 3, "angle": 0 }, { "time": 4, "angle": 350 }, { "time": 5, "angle": 10 } ],
        "translate": [ { "time": 0, "x": 4, "y": -2, "curve": [ 0.33333333, 0.8, 0.66666667, 1.2 ] },
                       { "time": 1, "x": 8, "y": 2 } ],
        "scale": [ { "time": 0, "x": 0.5, "y": 3 } ],
        "shear": [ { "time": 0, "x": 5, "y": -5 } ]
      } },
      "slots": { "arm": {
        "color": [ { "time": 0, "color": "ff000080" }, { "time": 1, "color": "0000ffff" } ],
        "attachment": [ { "time": 0, "name": "box" }, { "time": 1, "name": null } ]
      } },
      "drawOrder": [ { "time": 0.5, "offsets": [ { "slot": "arm", "offset": 1 } ] }, { "time": 1 } ]
    }
  }
})";

class TimelineApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = skeletontest::loadFixture(kKeys);
        // A fatal failure here makes GoogleTest skip the test body, so the pointers below are set
        // whenever a test runs.
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        animation = data->findAnimation("keys");
        arm = skeleton->findBone("arm");
        slot = skeleton->findSlot("arm");
    }
    void applyAt(float time, float alpha = 1) { animation->apply(*skeleton, time, false, alpha); }

    // Members are destroyed in reverse order, so the skeleton goes before the fixture's reference
    // to its data. The raw pointers lead into these two objects.
    RefPtr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    const Animation* animation = nullptr;
    Bone* arm = nullptr;
    Slot* slot = nullptr;
};

TEST_F(TimelineApplyTest, RotationKeysAddToTheSetupAngleAlongTheirCurves) {
    arm->rotation = 123;
    applyAt(0.5f);
    EXPECT_FLOAT_EQ(arm->rotation, 123);  // before the first key nothing changes

    const struct {
        float time;
        float angle;
    } cases[] = {
        {1.5f, 30},                // linear half way from 0 to 60
        {2.5f, 60},                // stepped: held until the next key
        {2.999f, 60}, {3.5f, -5},  // 0 to 350 the short way is -10
        {4.5f, 360},               // 350 to 10 the short way: through 360
        {7, 10},                   // after the last key
    };
    for (const auto& c : cases) {
        applyAt(c.time);
        // The angle is not wrapped: at 4.5 s the rotation must be 370, not 10.
        EXPECT_NEAR(arm->rotation, 10 + c.angle, 1e-3) << c.time;
    }
}

TEST_F(TimelineApplyTest, TranslationAddsScaleMultipliesShearAdds) {
    applyAt(0.2f);
    // p is about 0.43, which gives x = 9 + 1.72 = 10.72 and y = -2 + 1.72 = -0.28.
    const float p = thirdsBezier(0.2f, 0.8f, 1.2f);
    EXPECT_NEAR(arm->x, 5 + 4 + 4 * p, 1e-3);
    EXPECT_NEAR(arm->y, 0 - 2 + 4 * p, 1e-3);
    EXPECT_FLOAT_EQ(arm->scaleX, 2 * 0.5f);
    EXPECT_FLOAT_EQ(arm->scaleY, 1 * 3.0f);
    EXPECT_FLOAT_EQ(arm->shearX, 5);
    EXPECT_FLOAT_EQ(arm->shearY, -5);
}

TEST_F(TimelineApplyTest, AlphaWeighsTheKeyedValueAgainstTheCurrentOne) {
    // Starting from zero, the mix is just the keyed value times alpha: 40 x 0.25 = 10 for the
    // angle and 13 x 0.25 = 3.25 for x, whose last key is at 1 s.
    arm->rotation = 0;
    arm->x = 0;
    applyAt(1.5f, 0.25f);
    EXPECT_NEAR(arm->rotation, (10 + 30) * 0.25f, 1e-4);
    EXPECT_NEAR(arm->x, (5 + 8) * 0.25f, 1e-4);

    // Mixing also takes the short way: from 350 towards 20 (setup 10 + 10) passes 360.
    arm->rotation = 350;
    // The short way is +30, and half of it gives 365; the long way would end at 185.
    applyAt(7, 0.5f);
    EXPECT_NEAR(arm->rotation, 365, 1e-3);
}

TEST_F(TimelineApplyTest, ColourAttachmentAndDrawOrderKeys) {
    applyAt(0.5f);
    EXPECT_NEAR(slot->color.r, 0.5f, 1e-5);
    EXPECT_NEAR(slot->color.b, 0.5f, 1e-5);
    EXPECT_NEAR(slot->color.a, (128.0f / 255 + 1) / 2, 1e-5);
    // The slot has no setup attachment, so the box can only come from the key at 0, held until the
    // next one.
    EXPECT_EQ(slot->getAttachment(), skeleton->getAttachment(0, "box"));
    // The key at 0.5 s already counts at that very time: offset 1 moves the arm from place 0 to 1,
    // behind which "back" moves up.
    EXPECT_EQ(skeleton->getDrawOrder()[0], skeleton->findSlot("back"));
    EXPECT_EQ(skeleton->getDrawOrder()[1], slot);

    // At 1 s the null name empties the slot, and a draw order key without offsets brings back the
    // setup order.
    applyAt(1);
    EXPECT_EQ(slot->getAttachment(), nullptr);
    EXPECT_EQ(skeleton->getDrawOrder()[0], slot);
}

}  // namespace
