/*
 * Reads skeleton JSON through SkeletonJson and checks the objects it builds and the errors it
 * gives. Each reader works over an AtlasAttachmentLoader, which ties attachments to the regions of
 * an atlas, so an atlas is always made first. One group loads the sample pack from disk; the
 * others pass JSON as text to look at scaling, draw order and nesting depth. A table of broken
 * inputs closes the file: each must give null, an error naming the trouble and a log line with
 * that error.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/engine/skeleton/SkeletonFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine::skeleton;
using engine::RefPtr;

class SkeletonJsonFileTest : public enginetest::EngineTest {
protected:
    // Returns null when the atlas does not load, which the caller's ASSERT_TRUE turns into a
    // failure. The loader and the reader end with this call, so the data is used afterwards
    // without them.
    RefPtr<SkeletonData> loadSample() {
        atlas = Atlas::createFromFile("game/skeleton/sample_girl.atlas");
        if (!atlas) return nullptr;
        AtlasAttachmentLoader loader(atlas);
        SkeletonJson reader(loader);
        RefPtr<SkeletonData> data = reader.readSkeletonDataFile("game/skeleton/sample_girl.json");
        // A successful read has to leave the error text empty. After a failed one, this check
        // prints the reason.
        EXPECT_EQ(reader.getError(), "");
        return data;
    }
    // Kept as a member so that the test can look up regions in the very atlas the attachments were
    // made from.
    RefPtr<Atlas> atlas;
};

TEST_F(SkeletonJsonFileTest, ReadsTheSamplePack) {
    RefPtr<SkeletonData> data = loadSample();
    ASSERT_TRUE(data);

    ASSERT_EQ(data->getBones().size(), 5u);
    EXPECT_EQ(data->getBones()[0]->name, "root");
    const BoneData* arm = data->findBone("arm");
    ASSERT_NE(arm, nullptr);
    // Bones refer to each other by pointer within the same data, so the parent must be the very
    // object findBone gives.
    EXPECT_EQ(arm->parent, data->findBone("torso"));
    EXPECT_FLOAT_EQ(arm->rotation, 180);
    EXPECT_FLOAT_EQ(arm->length, 16);

    ASSERT_EQ(data->getSlots().size(), 6u);
    EXPECT_EQ(data->findSlot("head")->bone, data->findBone("head"));
    EXPECT_EQ(data->findSlot("dress")->attachmentName, "dress");
    EXPECT_EQ(data->findSlotIndex("arm"), 4);

    ASSERT_NE(data->getDefaultSkin(), nullptr);
    ASSERT_NE(data->findSkin("red"), nullptr);
    ASSERT_NE(data->findSkin("blue"), nullptr);
    // Skins are keyed by slot index and attachment name, so the index is looked up first.
    const int dress = data->findSlotIndex("dress");
    // The cast is not checked at run time; it relies on the sample pack having a plain region
    // under this name.
    auto* red = static_cast<RegionAttachment*>(data->findSkin("red")->getAttachment(dress, "dress"));
    ASSERT_NE(red, nullptr);
    // The attachment is called "dress" while its picture is "dress_red". A skin can thus change
    // the picture behind a name that the slot goes on using.
    EXPECT_EQ(red->getPath(), "dress_red");
    EXPECT_EQ(red->getRegion(), atlas->findRegion("dress_red"));

    const Attachment* skirt = data->getDefaultSkin()->getAttachment(data->findSlotIndex("skirt"), "skirt");
    ASSERT_NE(skirt, nullptr);
    // Has to be a fatal check, because the cast to MeshAttachment below is only valid for this
    // type.
    ASSERT_EQ(skirt->getType(), AttachmentType::Mesh);
    const auto& mesh = static_cast<const MeshAttachment&>(*skirt);
    // Three indices make a triangle, so the six here are two triangles.
    EXPECT_EQ(mesh.getTriangles().size(), 6u);
    // The mesh's uv (1, 0) is the region's top-right corner in the page.
    const AtlasRegion* skirtRegion = atlas->findRegion("skirt");
    // The coordinates are u, v pairs, so 4 and 5 belong to the third vertex. They are already
    // turned from the region's 0 to 1 range into page coordinates.
    EXPECT_FLOAT_EQ(mesh.getUVs()[4], skirtRegion->u2);
    EXPECT_FLOAT_EQ(mesh.getUVs()[5], skirtRegion->v);
    const Attachment* hitbox = data->getDefaultSkin()->getAttachment(data->findSlotIndex("hitbox"), "hitbox");
    ASSERT_NE(hitbox, nullptr);
    EXPECT_EQ(hitbox->getType(), AttachmentType::BoundingBox);

    const EventData* step = data->findEvent("step");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->intValue, 1);
    EXPECT_FLOAT_EQ(step->floatValue, 0.5f);

    const Animation* idle = data->findAnimation("idle");
    const Animation* wave = data->findAnimation("wave");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(idle->getDuration(), 1);
    EXPECT_FLOAT_EQ(wave->getDuration(), 0.5f);
    // Timelines of different kinds share one list, so the event timeline is found by its type. The
    // pointer stays null if there is none, which the assertion below catches.
    const EventTimeline* events = nullptr;
    for (const auto& timeline : wave->getTimelines())
        if (timeline->getType() == Timeline::Type::Event)
            events = static_cast<const EventTimeline*>(timeline.get());
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->getEvents().size(), 2u);
    EXPECT_EQ(events->getEvents()[0].stringValue, "left");  // the event's own value
    EXPECT_EQ(events->getEvents()[1].stringValue, "right");
    // This second key lies exactly at the end of the 0.5 s animation.
    EXPECT_FLOAT_EQ(events->getFrames()[1], 0.5f);
}

TEST_F(SkeletonJsonFileTest, MissingFileGivesNullAnErrorAndALogLine) {
    // The atlas is a good one, so the missing JSON file is the only thing that can fail.
    RefPtr<Atlas> fixture = skeletontest::fixtureAtlas();
    AtlasAttachmentLoader loader(fixture);
    SkeletonJson reader(loader);
    EXPECT_FALSE(reader.readSkeletonDataFile("game/skeleton/none.json"));
    EXPECT_NE(reader.getError(), "");
    EXPECT_TRUE(engine::Log::contains("SkeletonJson: no such file: game/skeleton/none.json"));
}

TEST(SkeletonJsonTest, ScaleAppliesToLengthsPositionsSizesAndTranslations) {
    RefPtr<Atlas> atlas = skeletontest::fixtureAtlas();
    AtlasAttachmentLoader loader(atlas);
    SkeletonJson reader(loader);
    // Set before reading, because the factor is applied while the data is built: x 3 becomes 6 and
    // length 5 becomes 10.
    reader.setScale(2);
    RefPtr<SkeletonData> data = reader.readSkeletonData(R"({
      "bones": [ { "name": "root", "x": 3, "length": 5, "rotation": 30, "scaleX": 1.5 } ],
      "slots": [ { "name": "s", "bone": "root" } ],
      "skins": { "default": { "s": { "box": { "x": 1, "width": 16, "height": 8, "scaleX": 3 } } } },
      "animations": { "move": { "bones": { "root": { "translate": [ { "x": 4, "y": -1 } ],
                                                     "rotate": [ { "angle": 20 } ] } } } }
    })");
    ASSERT_TRUE(data) << reader.getError();
    const BoneData& root = *data->getBones()[0];
    EXPECT_FLOAT_EQ(root.x, 6);
    EXPECT_FLOAT_EQ(root.length, 10);
    EXPECT_FLOAT_EQ(root.rotation, 30);  // angles and scales are not distances
    EXPECT_FLOAT_EQ(root.scaleX, 1.5f);
    auto* box = static_cast<RegionAttachment*>(data->getDefaultSkin()->getAttachment(0, "box"));
    EXPECT_FLOAT_EQ(box->getX(), 2);
    EXPECT_FLOAT_EQ(box->getWidth(), 32);
    // The attachment's own scale stays 3, since its width of 32 is already doubled; scaling both
    // would enlarge the picture fourfold.
    EXPECT_FLOAT_EQ(box->getScaleX(), 3);
    float x = 0, y = 0;
    for (const auto& timeline : data->findAnimation("move")->getTimelines()) {
        // The keys give no time and so lie at 0, where valueAt must find them. The cast holds
        // because this animation has only bone timelines.
        ASSERT_TRUE(static_cast<const BoneTimeline&>(*timeline).valueAt(0, x, y));
        if (timeline->getType() == Timeline::Type::Translate) {
            EXPECT_FLOAT_EQ(x, 8);
            EXPECT_FLOAT_EQ(y, -2);
        } else {
            // A rotation gives its angle in x. The expected 8 and 20 differ, so a value left over
            // from the other timeline could not pass here.
            EXPECT_FLOAT_EQ(x, 20);
        }
    }
}

// An offset moves a slot from its place in the slot list, and the slots not listed fill the free
// places in their old order. Each key starts again from the slot list, not from the key before it.
TEST(SkeletonJsonTest, DrawOrderOffsetsMoveListedSlotsAndKeepTheOthersInOrder) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(R"({
      "bones": [ { "name": "root" } ],
      "slots": [ { "name": "s0", "bone": "root" }, { "name": "s1", "bone": "root" },
                 { "name": "s2", "bone": "root" }, { "name": "s3", "bone": "root" },
                 { "name": "s4", "bone": "root" } ],
      "animations": { "shuffle": { "drawOrder": [
        { "time": 0, "offsets": [ { "slot": "s1", "offset": 2 } ] },
        { "time": 1, "offsets": [ { "slot": "s0", "offset": 4 }, { "slot": "s3", "offset": -3 } ] },
        { "time": 2 } ] } }
    })");
    ASSERT_TRUE(data);
    const auto& timeline =
        static_cast<const DrawOrderTimeline&>(*data->findAnimation("shuffle")->getTimelines()[0]);
    ASSERT_EQ(timeline.getDrawOrders().size(), 3u);
    // s1 goes from place 1 to 1 + 2 = 3; s0, s2, s3 and s4 fill places 0, 1, 2 and 4.
    EXPECT_EQ(timeline.getDrawOrders()[0], (std::vector<int>{0, 2, 3, 1, 4}));
    // s0 goes to 0 + 4 = 4 and s3 to 3 - 3 = 0, which leaves places 1, 2 and 3 to s1, s2 and s4.
    EXPECT_EQ(timeline.getDrawOrders()[1], (std::vector<int>{3, 1, 2, 4, 0}));
    // A key without offsets is stored as an empty list, not as 0, 1, 2, 3, 4, so users of a draw
    // order have to expect both forms.
    EXPECT_TRUE(timeline.getDrawOrders()[2].empty());
}

TEST(SkeletonJsonTest, DeeplyNestedFilesFailWithoutExhaustingTheStack) {
    RefPtr<Atlas> atlas = skeletontest::fixtureAtlas();
    AtlasAttachmentLoader loader(atlas);
    SkeletonJson reader(loader);
    const std::string open(200000, '[');
    // None of the 200000 arrays is closed, so the text is not valid JSON.
    EXPECT_FALSE(reader.readSkeletonData(open));
    EXPECT_NE(reader.getError().find("malformed JSON"), std::string::npos) << reader.getError();
    // With the brackets closed the text is valid JSON, so the parser has to get through every
    // level and the failure comes later, from the root being an array. A parser that used a stack
    // frame for each level could crash here instead of returning an error.
    EXPECT_FALSE(reader.readSkeletonData(open + std::string(200000, ']')));
    EXPECT_NE(reader.getError().find("not an object"), std::string::npos) << reader.getError();
}

// One broken input. The texts are string literals and outlive the tests, so plain pointers will
// do. errorPart is only a piece of the expected error, which leaves the rest of the wording free
// to change.
struct MalformedCase {
    const char* name;
    const char* json;
    const char* errorPart;
};

class SkeletonJsonMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SkeletonJsonMalformedTest, GivesNullAnErrorTextAndALogLine) {
    // The fixture atlas has a region "box" and none called "gone", which the attachment cases
    // depend on.
    RefPtr<Atlas> atlas = skeletontest::fixtureAtlas();
    AtlasAttachmentLoader loader(atlas);
    SkeletonJson reader(loader);
    // Empties the log, so the line found below was written for this case.
    engine::Log::clearCaptured();
    EXPECT_FALSE(reader.readSkeletonData(GetParam().json));
    EXPECT_NE(reader.getError().find(GetParam().errorPart), std::string::npos) << reader.getError();
    // The log must hold the reader's whole error text, not just errorPart, behind a prefix that
    // marks the input as text and not a file.
    EXPECT_TRUE(engine::Log::contains("SkeletonJson: (text): " + reader.getError()));
}

// Apart from its one mistake each input is good enough to reach the check it is meant for, so keep
// the rest valid when editing a case. LaterParent lists a child before its parent, so bones have
// to be in parent-first order. WeightedMesh has three uv pairs, which call for 6 vertex numbers,
// but gives 9. MeshTriangle uses index 3 where the points are 0 to 2. DrawOrderOutside moves the
// only slot from place 0 to 1, which does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonJsonMalformedTest,
    ::testing::Values(
        MalformedCase{"Syntax", R"({ "bones": [ { "name": "root" }, ] })", "malformed JSON"},
        MalformedCase{"NotAnObject", "[1, 2]", "not an object"},
        MalformedCase{"LaterParent", R"({ "bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ] })",
                      "parent \"b\""},
        MalformedCase{"NamelessBone", R"({ "bones": [ { "x": 1 } ] })", "has no name"},
        MalformedCase{"WrongType", R"({ "bones": [ { "name": "a", "x": "far" } ] })", "x is not a number"},
        MalformedCase{"SlotBone",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "b" } ] })",
                      "unknown bone"},
        MalformedCase{"Colour", R"({ "bones": [ { "name": "a" } ],
                                     "slots": [ { "name": "s", "bone": "a", "color": "red" } ] })",
                      "colour"},
        MalformedCase{"Blend", R"({ "bones": [ { "name": "a" } ],
                                    "slots": [ { "name": "s", "bone": "a", "blend": "glow" } ] })",
                      "unknown blend"},
        MalformedCase{"Region", R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                                     "skins": { "default": { "s": { "gone": {} } } } })",
                      "no atlas region \"gone\""},
        MalformedCase{"WeightedMesh",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                                           "skins": { "default": { "s": { "box": { "type": "mesh",
                                             "uvs": [0, 0, 1, 0, 1, 1], "vertices": [1, 0, 0, 0, 1, 1, 0, 1, 1],
                                             "triangles": [0, 1, 2] } } } } })",
                      "plain"},
        MalformedCase{"MeshTriangle",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                                           "skins": { "default": { "s": { "box": { "type": "mesh",
                                             "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 1, 0, 1, 1],
                                             "triangles": [0, 1, 3] } } } } })",
                      "point the mesh does not have"},
        MalformedCase{"KeysBackInTime", R"({ "bones": [ { "name": "a" } ], "animations": { "x": { "bones": {
                                             "a": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
                      "go back"},
        MalformedCase{"UnknownEvent", R"({ "animations": { "x": { "events": [ { "name": "boom" } ] } } })",
                      "unknown event \"boom\""},
        MalformedCase{"Curve", R"({ "bones": [ { "name": "a" } ], "animations": { "x": { "bones": {
                                    "a": { "rotate": [ { "curve": [0, 1] } ] } } } } })",
                      "curve"},
        MalformedCase{"DrawOrderOutside",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                                               "animations": { "x": { "drawOrder": [ { "offsets": [
                                                 { "slot": "s", "offset": 1 } ] } ] } } })",
                      "moved out of the order"},
        // The offset added to the slot's place would overflow an int.
        MalformedCase{"DrawOrderOffsetAtTheIntLimit",
                      R"({ "bones": [ { "name": "a" } ],
                           "slots": [ { "name": "s0", "bone": "a" }, { "name": "s1", "bone": "a" } ],
                           "animations": { "x": { "drawOrder": [ { "offsets": [
                             { "slot": "s1", "offset": 2147483647 } ] } ] } } })",
                      "moved out of the order"},
        // Too large for an int, and not a number: neither may reach the whole-number test's cast.
        MalformedCase{"MeshTriangleFarOut",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                                           "skins": { "default": { "s": { "box": { "type": "mesh",
                                             "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 1, 0, 1, 1],
                                             "triangles": [0, 1, 1e30] } } } } })",
                      "point the mesh does not have"}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) { return std::string(param.param.name); });

}  // namespace
