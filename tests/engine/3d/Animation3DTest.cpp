/*
 * Checks keyframe animations from file text to moving meshes. The parsing tests load good and
 * malformed JSON and look at the result or at the captured log. The sampling tests pin the pose a
 * mesh gets at a given time, with numbers worked out from the keys. The playing tests then run an
 * action on a sprite in a running scene, advance a virtual clock by fixed frames and compare the
 * lid's transform with a pose sampled from the same animation, so they test the mapping of time
 * and leave interpolation to the sampling tests.
 */
#include "engine/3d/Animation3D.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/3d/Animate3D.h"
#include "engine/3d/Rotation3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/actions/ActionComposites.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace enginetest {
namespace {

using engine::Animate3D;
using engine::Animation3D;
using engine::Mat4;
using engine::Sprite3D;
using engine::Vec3;

// A model path, which also serves to load animations: its extension is replaced to reach the
// .anim.json file beside it.
constexpr const char* kGiftBox = "3d/gift_box.obj";

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tolerance is absolute and per element; the index in the message tells a wrong translation
// from a wrong rotation.
void expectNear(const Mat4& actual, const Mat4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << "element " << i;
}

// Uses EXPECT because a gtest ASSERT needs a function returning void. When the mesh has no curves
// the failure is recorded and the caller goes on with a default pose.
Animation3D::Pose poseAt(const Animation3D& animation, const std::string& mesh, float time) {
    Animation3D::Pose pose;
    EXPECT_TRUE(animation.getPose(mesh, time, pose)) << mesh;
    return pose;
}

class Animation3DTest : public EngineTest {};

TEST_F(Animation3DTest, ReadsTheSampleAnimationsByNameOrFirst) {
    // With no animation name given, the first one in the file is taken, here "open".
    engine::RefPtr<Animation3D> first = Animation3D::create("3d/gift_box.anim.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getName(), "open");
    EXPECT_FLOAT_EQ(first->getDuration(), 1.5f);
    EXPECT_TRUE(first->hasCurves("lid"));
    EXPECT_FALSE(first->hasCurves("box"));
    // A mesh without curves makes getPose return false, so the caller can tell "not animated" from
    // a pose that happens to be the identity.
    Animation3D::Pose unused;
    EXPECT_FALSE(first->getPose("box", 0.5f, unused));

    // The model's own animations: found from the model file; the duration defaults to the last key.
    engine::RefPtr<Animation3D> spin = Animation3D::create(kGiftBox, "spin");
    ASSERT_TRUE(spin);
    EXPECT_FLOAT_EQ(spin->getDuration(), 2);
    engine::RefPtr<Animation3D> bounce = Animation3D::create(kGiftBox, "bounce");
    ASSERT_TRUE(bounce);
    EXPECT_FLOAT_EQ(bounce->getDuration(), 0.5f);
    EXPECT_EQ(Animation3D::animationFileForModel("3d/gift_box.obj"), "3d/gift_box.anim.json");
    // The dot here belongs to the folder, not to an extension, so the suffix is appended instead
    // of replacing everything after "a".
    EXPECT_EQ(Animation3D::animationFileForModel("a.b/model"), "a.b/model.anim.json");
}

// The pose expected at one time, with rotate in degrees about x, y and z. Scale is left out
// because it stays at one in these cases.
struct PoseCase {
    float time;
    Vec3 translate;
    Vec3 rotate;
};

TEST_F(Animation3DTest, InterpolatesLinearlyAndHoldsTheEnds) {
    engine::RefPtr<Animation3D> open = Animation3D::create(kGiftBox, "open");
    ASSERT_TRUE(open);
    // lid: translate (0,0,0) @0 -> (0,30,0) @1 -> (0,30,-10) @1.5; rotate x 0 until 1, -60 @1.5.
    const PoseCase cases[] = {{0, {0, 0, 0}, {0, 0, 0}},         {0.25f, {0, 7.5f, 0}, {0, 0, 0}},
                              {1, {0, 30, 0}, {0, 0, 0}},        {1.25f, {0, 30, -5}, {-30, 0, 0}},
                              {1.5f, {0, 30, -10}, {-60, 0, 0}}, {9, {0, 30, -10}, {-60, 0, 0}}};
    // At 0.25 the lid is a quarter of the way to the key at 1: 30 * 0.25 = 7.5. At 1.25 it is
    // halfway between the keys at 1 and 1.5, giving z -5 and x rotation -30. Time 9 lies past the
    // last key and gives that key's values.
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.time);
        Animation3D::Pose pose = poseAt(*open, "lid", c.time);
        expectNear(pose.translate, c.translate);
        expectNear(pose.rotate, c.rotate);
        // The lid's keys listed above give no scale, so it has to come out as one; zero would
        // collapse the mesh.
        expectNear(pose.scale, Vec3(1, 1, 1));
    }
    // A whole turn is a whole turn, not none.
    engine::RefPtr<Animation3D> spin = Animation3D::create(kGiftBox, "spin");
    ASSERT_TRUE(spin);
    // The spin turns 360 degrees in 2 seconds, so 1 s gives 180 and 1.5 s gives 270. Angles have
    // to be blended as plain numbers: taken as orientations, 0 and 360 are equal and the box would
    // stand still.
    expectNear(poseAt(*spin, "box", 1).rotate, Vec3(0, 180, 0));
    expectNear(poseAt(*spin, "box", 1.5f).rotate, Vec3(0, 270, 0));
}

TEST_F(Animation3DTest, KeysAtOneTimeJumpAndTheFirstKeyHoldsBefore) {
    // The RefPtr holds a reference of its own, so the one that came with new is given back at once
    // and the animation lives as long as the pointer.
    engine::RefPtr<Animation3D> animation(new Animation3D());
    animation->release();
    // Two keys share time 1, which is allowed and makes the value jump from 2 to 4. The empty
    // animation name picks the first entry.
    ASSERT_TRUE(animation->initWithJson(
        R"({"animations": [{"name": "step", "meshes": {"m": {
            "scale": [[0.5, 1, 1, 1], [1, 2, 2, 2], [1, 4, 4, 4], [2, 6, 4, 4]]}}}]})",
        "", "inline"));
    EXPECT_FLOAT_EQ(animation->getDuration(), 2);
    // Time 0 is before the first key at 0.5, whose value holds backwards. 0.75 is halfway from 1
    // to 2, so 1.5. At exactly 1 the later of the two keys wins, giving 4. At 1.5 x is halfway
    // from 4 to 6, while y and z stay at 4.
    expectNear(poseAt(*animation, "m", 0).scale, Vec3(1, 1, 1));
    expectNear(poseAt(*animation, "m", 0.75f).scale, Vec3(1.5f, 1.5f, 1.5f));
    expectNear(poseAt(*animation, "m", 1).scale, Vec3(4, 4, 4));
    expectNear(poseAt(*animation, "m", 1.5f).scale, Vec3(5, 4, 4));
}

TEST_F(Animation3DTest, PoseMatrixTranslatesRotatesThenScales) {
    Animation3D::Pose pose;
    pose.translate = Vec3(1, 2, 3);
    pose.rotate = Vec3(0, 0, 90);
    pose.scale = Vec3(2, 1, 1);
    // Scaling takes (1, 0, 0) to (2, 0, 0), the quarter turn about z to (0, 2, 0), and the
    // translation to (1, 4, 3). Rotating before scaling would end at (1, 3, 3) instead.
    expectNear(pose.toMatrix().transformPoint(Vec3(1, 0, 0)), Vec3(1, 4, 3));
    // Pins the order of the angles, x before y: the turn about x takes (0, 1, 0) to (0, 0, 1), and
    // the one about y takes that to (1, 0, 0). With y first the result would be (0, 0, 1).
    expectNear(engine::rotationFromEuler(Vec3(90, 90, 0)).transformPoint(Vec3(0, 1, 0)), Vec3(1, 0, 0));
}

// One input that has to be refused. The name becomes the test's suffix, so it must be unique and
// alphanumeric; animation is the one asked for, empty for the first; logged is a piece of the
// expected log line.
struct BadAnimation {
    const char* name;
    const char* json;
    const char* animation;
    const char* logged;
};

class Animation3DMalformedTest : public EngineTest, public ::testing::WithParamInterface<BadAnimation> {};

TEST_P(Animation3DMalformedTest, FailsWithALogLine) {
    const BadAnimation& c = GetParam();
    engine::RefPtr<Animation3D> animation(new Animation3D());
    animation->release();
    // A false result alone would not show which check refused the input, so the log text is
    // compared as well.
    EXPECT_FALSE(animation->initWithJson(c.json, c.animation, "bad.json"));
    EXPECT_TRUE(engine::Log::contains(c.logged)) << c.logged;
}

// The rows go from broken syntax through a missing list, name or mesh object to bad keys, channels
// and durations. Entries without a "name" can still be reached through the empty name. In
// OutOfOrder time falls from 1 to 0.5; equal times are accepted, as the step test shows.
// UnknownChannel is refused even though its key list is empty.
INSTANTIATE_TEST_SUITE_P(
    Files, Animation3DMalformedTest,
    ::testing::Values(
        BadAnimation{"NotJson", "{\"animations\": [", "", "malformed JSON"},
        BadAnimation{"NoList", "{\"animation\": []}", "", "no \"animations\" list"},
        BadAnimation{"Empty", "{\"animations\": []}", "", "bad.json: no animation"},
        BadAnimation{"NoSuchName", R"({"animations": [{"name": "a", "meshes": {}}]})", "b",
                     "no animation named \"b\""},
        BadAnimation{"NoMeshes", R"({"animations": [{"name": "a"}]})", "", "no \"meshes\" object"},
        BadAnimation{"ShortKey", R"({"animations": [{"meshes": {"m": {"rotate": [[0, 1, 2]]}}}]})", "",
                     "\"m\" rotate has a key that is not [time, x, y, z]"},
        BadAnimation{"TextInKey", R"({"animations": [{"meshes": {"m": {"scale": [[0, 1, "2", 3]]}}}]})", "",
                     "not [time, x, y, z]"},
        BadAnimation{"NegativeTime", R"({"animations": [{"meshes": {"m": {"scale": [[-1, 1, 1, 1]]}}}]})", "",
                     "before time 0"},
        BadAnimation{"OutOfOrder",
                     R"({"animations": [{"meshes": {"m": {"translate": [[1, 0, 0, 0], [0.5, 1, 1, 1]]}}}]})",
                     "", "out of time order"},
        BadAnimation{"UnknownChannel", R"({"animations": [{"meshes": {"m": {"rotation": []}}}]})", "",
                     "unknown channel rotation"},
        BadAnimation{"BadDuration", R"({"animations": [{"duration": -1, "meshes": {}}]})", "",
                     "\"duration\""}),
    [](const ::testing::TestParamInfo<BadAnimation>& param) { return param.param.name; });

TEST_F(Animation3DTest, DeeplyNestedFilesFailWithoutExhaustingTheStack) {
    // The first text is never closed and so is malformed. The second is balanced, gets past the
    // syntax check and fails for want of an "animations" list. At 200000 levels, a parser that
    // recursed once per bracket could run out of stack. The second string is built from the first,
    // so their order in this declaration matters.
    const std::string open(200000, '['), closed = open + std::string(200000, ']');
    for (const std::string& json : {open, closed}) {
        engine::RefPtr<Animation3D> animation(new Animation3D());
        animation->release();
        EXPECT_FALSE(animation->initWithJson(json, "", "deep.json"));
    }
    EXPECT_TRUE(engine::Log::contains("deep.json: malformed JSON"));
    EXPECT_TRUE(engine::Log::contains("deep.json: no \"animations\" list"));
}

TEST_F(Animation3DTest, MissingFileMakesNoAnimation) {
    EXPECT_EQ(Animation3D::create("3d/nothing.anim.json"), nullptr);
    // A model path with no animation file beside it ends the same way as a missing animation file:
    // a null result, not an empty animation.
    EXPECT_EQ(Animation3D::create("3d/nothing.obj"), nullptr);
    EXPECT_TRUE(engine::Log::contains("3d/nothing.anim.json: animation file not found"));
    EXPECT_EQ(Animation3D::create(""), nullptr);
    EXPECT_EQ(Animate3D::create(nullptr), nullptr);
    // The animation exists here, so it is the start time of -1 that is refused.
    EXPECT_EQ(Animate3D::create(Animation3D::create(kGiftBox), -1, 1), nullptr);
}

// Puts the sample sprite into a running scene and keeps its "open" animation at hand. A failed
// ASSERT in SetUp makes gtest skip the test body, so the tests use both pointers unchecked.
class Animate3DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = runScene();
        _sprite = Sprite3D::create(kGiftBox);
        ASSERT_TRUE(_sprite);
        scene->addChild(_sprite.get());
        _open = Animation3D::create(kGiftBox, "open");
        ASSERT_TRUE(_open);
    }
    void TearDown() override {
        // Both references are dropped before the base class takes its part down, so the fixture
        // holds no engine object past that point.
        _sprite.reset();
        _open.reset();
        EngineTest::TearDown();
    }
    // The expected transform comes from the animation itself, so a failing comparison points to
    // the wrong moment being played.
    Mat4 lidPoseAt(float time) const { return poseAt(*_open, "lid", time).toMatrix(); }
    const Mat4& lidTransform() const { return _sprite->getMeshByName("lid")->getTransform(); }

    static constexpr float kStep = 0.25f;  // exact in binary, so frame sums are exact
    engine::RefPtr<Sprite3D> _sprite;
    engine::RefPtr<Animation3D> _open;
};

TEST_F(Animate3DTest, PlaysTheSpanFromTheStartTimeOverTheVirtualClock) {
    // Starts at 0.5 and lasts 1 second, so action time t shows animation time 0.5 + t. One frame
    // of 0.25 gives 0.75, three give 1.25, and four reach the end at 1.5.
    Animate3D* action = Animate3D::create(_open.get(), 0.5f, 1.0f);
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->getDuration(), 1);
    _sprite->runAction(action);
    advance(1, kStep);
    expectNear(lidTransform(), lidPoseAt(0.75f));
    advance(2, kStep);
    expectNear(lidTransform(), lidPoseAt(1.25f));
    advance(1, kStep);
    expectNear(lidTransform(), lidPoseAt(1.5f));
    // The finished action is gone from the sprite, yet the lid keeps the last pose it was given.
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0u);
    // Meshes the animation does not name keep their pose.
    EXPECT_TRUE(_sprite->getMeshByName("box")->getTransform().isIdentity());
}

TEST_F(Animate3DTest, WholeAnimationRepeatsAndRunsForever) {
    _sprite->runAction(engine::Repeat::create(Animate3D::create(_open.get()), 3));
    advance(7, kStep);  // 1.75 s: the second run, 0.25 s in
    expectNear(lidTransform(), lidPoseAt(0.25f));
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 1u);
    advance(11, kStep);  // 4.5 s: three runs done
    // The last run stops on its end pose and must not wrap round to the start of a fourth.
    expectNear(lidTransform(), lidPoseAt(1.5f));
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0u);

    // The span starts at 1 and lasts 0.5, so a quarter of a second into a run is animation time
    // 1.25.
    _sprite->runAction(engine::RepeatForever::create(Animate3D::create(_open.get(), 1, 0.5f)));
    advance(9, kStep);  // 2.25 s: four runs and half of the fifth
    expectNear(lidTransform(), lidPoseAt(1.25f));
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(Animate3DTest, CloneCarriesTheSpanAndOtherTargetsOnlyWait) {
    engine::RefPtr<Animate3D> original = Animate3D::create(_open.get(), 0.5f, 0.5f);
    engine::RefPtr<Animate3D> copy = original->clone();
    EXPECT_EQ(copy->getAnimation(), _open.get());
    EXPECT_FLOAT_EQ(copy->getFromTime(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);

    engine::Node* plain = engine::Node::create();
    director()->getRunningScene()->addChild(plain);
    // On a node that is no 3D sprite the action logs once run, but still takes its 0.5 seconds and
    // ends. Three frames make 0.75 seconds, enough for it to be over.
    plain->runAction(copy.get());
    EXPECT_TRUE(engine::Log::contains("Animate3D: the target is not a 3D sprite"));
    advance(3, kStep);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace enginetest
