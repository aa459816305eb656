/*
 * Loads small scene files written by the tests and checks the node tree, options and name table
 * that result. Most tests build JSON text from nested node2x and scene2x calls, pass it to load,
 * and find the nodes again through the layer's typed getters, which give null when the name
 * belongs to a node of another kind. Node kinds, skews and broken files are run from parameter
 * tables. Nested scenes, maps and pictures have to be written before the load that refers to them.
 * The skeleton data cache is shared between tests, so the fixture empties it on both sides of a
 * test.
 */
#include "framework/scene/KQLayerJson2x.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQHScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQSpriteImageView.h"
#include "framework/core/KQVScrollLayer.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"
#include "tests/support/FramePixels.h"

namespace {

using kqtest::node2x;
using kqtest::scene2x;

// A JSON member without braces around it, so a test can splice it into a node and append further
// members after a comma.
constexpr const char* kSkeletonFile = R"("JsonFile": {"Path": "game/skeleton/sample_girl.json"})";

// The number is stored in the pointer value itself, so the user data must not be dereferenced. A
// null pointer reads as 0, which is what a node without an action tag gives.
int userTagOf(const engine::Node* node) {
    return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
}

class KQLayerJson2xTest : public kqtest::SceneFileDrawTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the cache is emptied while the
        // base set-up is still in place.
        kqtest::SceneFileDrawTest::SetUp();
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
    }
    void TearDown() override {
        // Skeleton data left here would be found by the next test, which could then pass or fail
        // depending on the order of the run.
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        kqtest::SceneFileDrawTest::TearDown();
    }

    /// A one-tile map over a 8 x 8 tileset picture.
    std::string tiledMap() {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string. The 64 colours are the 8 x 8 pixels.
        EXPECT_TRUE(
            enginetest::writeTestPng(writablePath() + "tiles.png", 8, 8,
                                     std::vector<engine::Color4B>(64, engine::Color4B(0, 0, 255, 255))));
        // The map names its picture relative to itself, so tiles.png has to lie beside map.tmx.
        // The single cell holds 1, which is the tileset's firstgid and so its first tile.
        return writeFile(
            "map.tmx",
            "<?xml version=\"1.0\"?><map version=\"1.2\" orientation=\"orthogonal\" width=\"1\" "
            "height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"t\" "
            "tilewidth=\"8\" tileheight=\"8\"><image source=\"tiles.png\" width=\"8\" height=\"8\"/>"
            "</tileset><layer name=\"ground\" width=\"1\" height=\"1\"><data encoding=\"csv\">1"
            "</data></layer></map>");
    }
};

struct KindCase {
    const char* ctype;
    // Members this kind needs before a node can be made, spliced into the node's JSON; empty for
    // the kinds that load without them.
    const char* members;
    // Tells whether "n" is found as the expected kind. Some cases also require that a getter for
    // another kind gives null.
    std::function<bool(KQLayerJson&)> found;
};

// GoogleTest finds this overload through the namespace of KindCase, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.ctype;
}

class KQLayerJson2xKindTest : public KQLayerJson2xTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KQLayerJson2xKindTest, EachCtypeMakesItsNodeWithCascadingColourAndOpacity) {
    // Written for every case to keep the test body the same, though only the nested scene and the
    // map cases read these files.
    writeFile("nested.json", scene2x(node2x("SpriteObjectData", "inner")));
    tiledMap();
    engine::RefPtr<KQLayerJson> layer = load(scene2x(node2x(GetParam().ctype, "n", GetParam().members)));
    ASSERT_TRUE(layer);
    // One entry even for the nested scene, because its "inner" sprite is registered in the nested
    // layer and not in this one.
    ASSERT_EQ(layer->getSubNodeCount(), 1);
    engine::Node* node = layer->getSubNode("n");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(GetParam().found(*layer));
    EXPECT_EQ(node->getParent(), layer.get());
    EXPECT_EQ(node->getName(), "n");
    EXPECT_TRUE(node->isCascadeColorEnabled());
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
}

// The negated checks catch a loader that makes a neighbouring kind: a sprite must not answer as an
// image view, an image view not as a button, and a panel not as a scroll layer. Several ctypes
// share one getter, such as the panel, the layer and the single node.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KQLayerJson2xKindTest,
    ::testing::Values(
        KindCase{"SpriteObjectData", "",
                 [](KQLayerJson& l) { return l.getSubSprite("n") && !l.getSubImageView("n"); }},
        KindCase{"ZDSpriteObjectData", "", [](KQLayerJson& l) { return l.getSubSprite("n") != nullptr; }},
        KindCase{"ImageViewObjectData", "",
                 [](KQLayerJson& l) { return l.getSubImageView("n") && !l.getSubButton("n"); }},
        KindCase{"ButtonObjectData", "", [](KQLayerJson& l) { return l.getSubButton("n") != nullptr; }},
        KindCase{"PanelObjectData", "",
                 [](KQLayerJson& l) { return l.getSubLayer("n") && !l.getSubScrollLayer("n"); }},
        KindCase{"LayerObjectData", "", [](KQLayerJson& l) { return l.getSubLayer("n") != nullptr; }},
        KindCase{"SingleNodeObjectData", "", [](KQLayerJson& l) { return l.getSubLayer("n") != nullptr; }},
        KindCase{"TextObjectData", "", [](KQLayerJson& l) { return l.getSubLabel("n") != nullptr; }},
        KindCase{"TextBMFontObjectData", "", [](KQLayerJson& l) { return l.getSubLabel("n") != nullptr; }},
        KindCase{"ZDSpineObjectData", kSkeletonFile,
                 [](KQLayerJson& l) { return l.getSubSkeleton("n") != nullptr; }},
        KindCase{"ScrollViewObjectData", "",
                 [](KQLayerJson& l) {
                     // The node names no direction, so this also pins horizontal as the default;
                     // the list view below does the same.
                     return dynamic_cast<KQHScrollLayer*>(l.getSubScrollLayer("n")) != nullptr;
                 }},
        KindCase{"ListViewObjectData", "",
                 [](KQLayerJson& l) {
                     return dynamic_cast<KQHScrollLayer*>(l.getSubScrollLayer("n")) != nullptr;
                 }},
        KindCase{"PageViewObjectData", "",
                 [](KQLayerJson& l) {
                     // Page mode is what sets this kind apart from the two above, which share its
                     // getter. ScrollDirectionsAndPageMode checks how it takes its direction.
                     return l.getSubScrollLayer("n") && l.getSubScrollLayer("n")->isPageMode();
                 }},
        KindCase{"ParticleObjectData", R"("FileData": {"Path": "demo/sparkles.plist"})",
                 [](KQLayerJson& l) { return l.getSubParticle("n") != nullptr; }},
        KindCase{"ProjectNodeObjectData", R"("FileData": {"Path": "nested.json"})",
                 [](KQLayerJson& l) {
                     // Goes through the nested layer, since the outer one does not know "inner";
                     // this also proves that the nested file was really read.
                     return l.getSubLayerJson("n") && l.getSubLayerJson("n")->getSubSprite("inner");
                 }},
        KindCase{"GameMapObjectData", R"("FileData": {"Path": "map.tmx"})",
                 [](KQLayerJson& l) { return l.getSubTMXTiledMap("n") != nullptr; }}));

TEST_F(KQLayerJson2xTest, AParticleListAskingForHugeRoomGivesASystemOfBoundedRoom) {
    // 2147483647 is the largest 32-bit signed number. The list still loads, but the system gets
    // MAX_PARTICLES as its room, so a file cannot make the loader reserve memory for billions of
    // particles.
    writeFile("huge.plist",
              R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>maxParticles</key>)"
              R"(<integer>2147483647</integer><key>particleLifespan</key><real>1</real></dict></plist>)");
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("ParticleObjectData", "n", R"("FileData": {"Path": "huge.plist"})")));
    ASSERT_TRUE(layer);
    engine::ParticleSystemQuad* particles = layer->getSubParticle("n");
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getTotalParticles(), engine::ParticleConfig::MAX_PARTICLES);
}

TEST_F(KQLayerJson2xTest, OptionDefaults) {
    // None of the three nodes gives an option, so the values below are what the loader sets or
    // leaves for absent members. The shared ones are checked in a loop and the ones particular to
    // a kind after it.
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("SpriteObjectData", "sprite") + "," + node2x("TextObjectData", "label") + "," +
                     node2x("PanelObjectData", "panel")));
    ASSERT_TRUE(layer);
    KQSprite* sprite = layer->getSubSprite("sprite");
    engine::Label* label = layer->getSubLabel("label");
    KQLayer* panel = layer->getSubLayer("panel");
    ASSERT_TRUE(sprite && label && panel);
    // The casts give the list one element type; with three different pointer types the loop would
    // not compile.
    for (engine::Node* node : {static_cast<engine::Node*>(sprite), static_cast<engine::Node*>(label),
                               static_cast<engine::Node*>(panel)}) {
        // Adds the node's name to a failure inside the loop, which would otherwise not tell which
        // of the three was wrong.
        SCOPED_TRACE(node->getName());
        EXPECT_EQ(node->getTag(), -1);
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2::ZERO);
        EXPECT_EQ(node->getPosition(), engine::Vec2::ZERO);
        EXPECT_EQ(node->getScaleX(), 1);
        EXPECT_EQ(node->getScaleY(), 1);
        EXPECT_EQ(node->getRotation(), 0);
        EXPECT_EQ(node->getSkewX(), 0);
        EXPECT_EQ(node->getSkewY(), 0);
        EXPECT_EQ(node->getColor(), engine::Color3B::WHITE);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getOpacity(), 255);
    }
    // A framework sprite keeps the action tag in a field of its own. The label has no such field
    // to ask, so its tag is read from the user data further down.
    EXPECT_EQ(sprite->getAnimationActionTag(), 0);
    EXPECT_EQ(sprite->getUserString(), "");
    EXPECT_FALSE(sprite->isClickAble());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(userTagOf(label), 0);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getSystemFontSize(), 14);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    // A panel without "Size" fills the window, and with no background asked for it has no
    // protected node either.
    EXPECT_EQ(panel->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_FALSE(panel->isClipAreaEnabled());
    EXPECT_FALSE(panel->hasProtectedNode());
    EXPECT_TRUE(panel->isIgnoreAnchorPointForPosition());
    // A file without animation data has no timeline. Asking for a duration or a play is still
    // allowed then and gives 0 or null.
    EXPECT_EQ(layer->getActionTimeline(), nullptr);
    EXPECT_EQ(layer->getAnimationDuration(""), 0);
    EXPECT_EQ(layer->playAnimation("a", true, false, nullptr, nullptr), nullptr);
}

TEST_F(KQLayerJson2xTest, GeneralOptionsAreReadAndTruncatedToTwoDecimals) {
    // The numbers tell truncation from rounding: 12.349 becomes 12.34 and 1.999 becomes 1.99,
    // where rounding would give 12.35 and 2. The negative -0.057 becomes -0.05, so digits are cut
    // towards zero and not downwards, which would give -0.06.
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x("SpriteObjectData", "s",
               R"("Tag": 7, "ActionTag": 99, "UserData": "tip", "AnchorPoint": {"ScaleX": 0.555, "ScaleY": 1},
           "Position": {"X": 12.349, "Y": -0.057}, "Scale": {"ScaleX": 1.999, "ScaleY": -2},
           "Rotation": 12.349, "RotationSkewX": 30, "RotationSkewY": 30.2,
           "CColor": {"R": 10, "G": 20, "B": 30}, "VisibleForFrame": false, "Alpha": 128)")));
    KQSprite* sprite = layer->getSubSprite("s");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTag(), 7);
    EXPECT_EQ(sprite->getAnimationActionTag(), 99);
    EXPECT_EQ(sprite->getUserString(), "tip");
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.55f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 12.34f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), -0.05f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.99f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), -2);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 12.34f);  // the skews below are shears: rotation stays
    EXPECT_FLOAT_EQ(sprite->getSkewX(), 30);
    // The file says 30.2, which truncation alone would leave as it is. It lies only 0.2 from the
    // skew X of 30 and therefore takes that value.
    EXPECT_FLOAT_EQ(sprite->getSkewY(), 30);
    EXPECT_EQ(sprite->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 128);
    // Saved right after being added, so the framework's restore functions return to the layout.
    EXPECT_EQ(sprite->getSavedPosition(), sprite->getPosition());
    // The saved opacity has to be the one from the file. If the node were saved before its options
    // were applied, a later restore would lose the layout's 128.
    EXPECT_EQ(sprite->getSavedOpacity(), 128);
}

struct SkewCase {
    // The two skews as written into the scene file.
    float x, y;
    // The two skews expected on the node after loading.
    float skewX, skewY;
};

void PrintTo(const SkewCase& c, std::ostream* os) {
    *os << c.x << "_and_" << c.y;
}

class KQLayerJson2xSkewTest : public KQLayerJson2xTest, public ::testing::WithParamInterface<SkewCase> {};

TEST_P(KQLayerJson2xSkewTest, ASkewYWithinAQuarterDegreeOfSkewXTakesSkewX) {
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("SpriteObjectData", "s",
                            R"("RotationSkewX": )" + std::to_string(GetParam().x) + R"(, "RotationSkewY": )" +
                                std::to_string(GetParam().y))));
    ASSERT_TRUE(layer && layer->getSubNode("s"));
    EXPECT_FLOAT_EQ(layer->getSubNode("s")->getSkewX(), GetParam().skewX);
    EXPECT_FLOAT_EQ(layer->getSubNode("s")->getSkewY(), GetParam().skewY);
    // The members are called RotationSkewX and RotationSkewY, but they end up in the node's skew,
    // and its rotation skew stays at 0.
    EXPECT_EQ(layer->getSubNode("s")->getRotationSkewX(), 0);
}

// The limit itself is outside the rule: 30.2 and 29.76 are 0.2 and 0.24 away from 30 and snap to
// it, while 30.25 and 29.75 are exactly 0.25 away and stay. Both of these have an exact float
// value, so the edge is not blurred by rounding. The last pair shows that a clearly different skew
// is kept.
INSTANTIATE_TEST_SUITE_P(Skews, KQLayerJson2xSkewTest,
                         ::testing::Values(SkewCase{30, 30.2f, 30, 30}, SkewCase{30, 30.25f, 30, 30.25f},
                                           SkewCase{30, 29.76f, 30, 30}, SkewCase{30, 29.75f, 30, 29.75f},
                                           SkewCase{0, -10, 0, -10}));

TEST_F(KQLayerJson2xTest, NamesRegisterInPreOrderAndTheRootIsNotRegistered) {
    // A node is registered before its children, and its children before its next sibling, so "b"
    // inside "a" comes ahead of the first "twin". The raw node without a name gets an entry too,
    // under the empty string, and the duplicate name keeps both of its entries.
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("PanelObjectData", "a", "", node2x("SpriteObjectData", "b")) + "," +
                     node2x("TextObjectData", "twin") + "," + node2x("SpriteObjectData", "twin") + "," +
                     R"({"ctype": "SpriteObjectData"})" + "," + node2x("SpriteObjectData", "root")));
    ASSERT_TRUE(layer);
    std::vector<std::string> names;
    for (int i = 0; i < layer->getSubNodeCount(); ++i) names.push_back(layer->getSubKeyByIndex(i));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "twin", "twin", "", "root"}));
    // The lookup stops at the first entry of that name and then checks its kind. It does not go on
    // to the second "twin", which is a sprite, so a duplicate name hides the later node from
    // lookups by name.
    EXPECT_EQ(layer->getSubSprite("twin"), nullptr);  // the first "twin" is a label
    EXPECT_NE(layer->getSubLabel("twin"), nullptr);
    EXPECT_NE(layer->getSubNode("root"), layer.get());  // only the sub-node of that name
    EXPECT_EQ(layer->getSubNode("a")->getChildrenCount(), 1u);
    // Node names are compared with their letter case, unlike the names of JSON members.
    EXPECT_EQ(layer->getSubNode("Twin"), nullptr);
}

TEST_F(KQLayerJson2xTest, TheMissingNodeObserverHearsOfLookupsByNameThatFindNothing) {
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("SpriteObjectData", "here") + "," + node2x("TextObjectData", "label")));
    ASSERT_TRUE(layer);
    std::vector<std::string> heard;
    // The observer is static, so it is set for layers in general and not for this one. It holds a
    // reference to the local list and has to be removed before that list goes out of scope.
    KQLayerJson::setMissingNodeObserver(
        [&heard](const KQLayerJson&, const std::string& name) { heard.push_back(name); });
    EXPECT_NE(layer->getSubSprite("here"), nullptr);
    EXPECT_EQ(layer->getSubSprite("label"), nullptr);  // there, of another kind: not missing
    EXPECT_EQ(layer->getSubLabel("gone"), nullptr);
    // Setting a click handler and replacing a node also look the name up, so both report a miss
    // just as a getter does.
    EXPECT_EQ(layer->setSubNodeOnClick("away", {}, 1, 0, true), nullptr);
    layer->replaceSubNode("absent", engine::Node::create(), false);
    layer->setSubNode("added", engine::Node::create());  // an entry made, no lookup
    // Access by index is not a lookup by name and reports nothing, even for the entry just added.
    for (int i = 0; i < layer->getSubNodeCount(); ++i) layer->getSubNodeByIndex(i);
    // After this, a miss gives null as before but is no longer heard, as "unheard" shows by its
    // absence from the list.
    KQLayerJson::setMissingNodeObserver(nullptr);
    EXPECT_EQ(layer->getSubNode("unheard"), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"gone", "away", "absent"}));
}

TEST_F(KQLayerJson2xTest, MembersIgnoreLetterCaseAndTheFirstWins) {
    // "name" and "Name" count as the same member, and so do "tag" and "TAG". The one that stands
    // earlier in the file is taken, hence "first" and 3. The outer members are written in mixed
    // case to check that the path down to the children follows the same rule.
    engine::RefPtr<KQLayerJson> layer = load(
        R"({"content": {"CONTENT": {"objectdata": {"ctype": "LayerObjectData", "children": [
            {"CTYPE": "SpriteObjectData", "name": "first", "Name": "second", "tag": 3, "TAG": 4}]}}}})");
    ASSERT_TRUE(layer);
    ASSERT_NE(layer->getSubNode("first"), nullptr);
    EXPECT_EQ(layer->getSubNode("second"), nullptr);
    EXPECT_EQ(layer->getSubNode("first")->getTag(), 3);
}

TEST_F(KQLayerJson2xTest, ChildrenTakeZOrdersByFileOrderCountingOnlyAddedOnes) {
    // Z orders go up in steps of 10 and the file's own "ZOrder" of 99 is ignored. The unknown
    // kind, the editor-only sprite and the skeleton without a file add no node and use up no step,
    // so "b" gets 20 and "c" gets 30, not 40 and 60.
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x("SpriteObjectData", "a", R"("ZOrder": 99)") + "," + node2x("UnknownObjectData", "x") + "," +
        node2x("SpriteObjectData", "gone", R"("EditorOnly": true)", node2x("SpriteObjectData", "under")) +
        "," + node2x("SpriteObjectData", "b") + "," + node2x("ZDSpineObjectData", "broken") + "," +
        node2x("SpriteObjectData", "c")));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getSubNodeCount(), 3);
    EXPECT_EQ(layer->getSubNode("gone"), nullptr);
    // An editor-only node takes its whole subtree with it; its children are not moved up to the
    // parent.
    EXPECT_EQ(layer->getSubNode("under"), nullptr);
    EXPECT_EQ(layer->getSubNode("a")->getLocalZOrder(), 10);
    EXPECT_EQ(layer->getSubNode("b")->getLocalZOrder(), 20);
    EXPECT_EQ(layer->getSubNode("c")->getLocalZOrder(), 30);
}

TEST_F(KQLayerJson2xTest, ALayoutOnlySpriteBecomesAPlainNodeThatKeepsNameOptionsAndChildren) {
    // "LayoutOnly" removes the sprite but keeps its place in the tree: children still hang under
    // it and are positioned from it. That is the difference from "EditorOnly", which drops the
    // children as well.
    engine::RefPtr<KQLayerJson> layer = load(scene2x(node2x(
        "SpriteObjectData", "holder", R"("LayoutOnly": true, "ActionTag": 12, "Position": {"X": 5, "Y": 6})",
        node2x("SpriteObjectData", "child"))));
    ASSERT_TRUE(layer);
    engine::Node* holder = layer->getSubNode("holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(layer->getSubSprite("holder"), nullptr);
    EXPECT_EQ(KQBase::convertToKQBase(holder), nullptr);
    EXPECT_EQ(holder->getName(), "holder");
    EXPECT_EQ(holder->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(userTagOf(holder), 12);  // a plain node keeps its action tag in its user data
    ASSERT_NE(layer->getSubSprite("child"), nullptr);
    EXPECT_EQ(layer->getSubSprite("child")->getParent(), holder);
}

TEST_F(KQLayerJson2xTest, SpriteOptions) {
    picture("red.png");
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("SpriteObjectData", "s",
                            R"("FileData": {"Path": "red.png"}, "FlipX": true, "FlipY": true,
                  "BlendFunc": {"Src": 770, "Dst": 1})") +
                     "," + node2x("SpriteObjectData", "missing", R"("FileData": {"Path": "none.png"})")));
    KQSprite* sprite = layer->getSubSprite("s");
    ASSERT_NE(sprite, nullptr);
    // The name is kept as the scene file writes it. The draw test finds a full path instead after
    // a keyframe has changed the picture.
    EXPECT_EQ(sprite->getSpriteFileName(), "red.png");
    // No "Size" is given, so the sprite has the size of its 4 x 4 picture.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    // The scene file holds the blend factors as plain numbers, and the pair 770 and 1 has to equal
    // the engine's ADDITIVE.
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    ASSERT_NE(layer->getSubSprite("missing"), nullptr);  // a picture that cannot be read: still a sprite
}

TEST_F(KQLayerJson2xTest, ImageViewSizeAndNineSlice) {
    picture("red.png");
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x("ImageViewObjectData", "v",
               R"("FileData": {"Path": "red.png"}, "Size": {"X": 40.129, "Y": 20}, "Scale9Enable": true,
           "Scale9OriginX": 1, "Scale9OriginY": 1, "Scale9Width": 2, "Scale9Height": 2)")));
    KQSpriteImageView* view = layer->getSubImageView("v");
    ASSERT_NE(view, nullptr);
    // "Size" wins over the 4 x 4 picture and is truncated like the other numbers, so 40.129 gives
    // 40.12.
    EXPECT_EQ(view->getContentSize(), engine::Size(40.12f, 20));
    EXPECT_TRUE(view->isScale9Enabled());
    // The insets start at (1, 1) and are 2 wide and high, which leaves a border of one pixel
    // around the middle of the 4 x 4 picture.
    EXPECT_EQ(view->getCapInsets(), engine::Rect(1, 1, 2, 2));
}

TEST_F(KQLayerJson2xTest, ButtonPicturesTitleAndState) {
    picture("up.png");
    picture("down.png");
    // The buttons differ in their pressed picture. One that equals the normal picture would show
    // no change when pressed, so that button keeps its press movement; a different picture turns
    // the movement off.
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("ButtonObjectData", "same",
                            R"("NormalFileData": {"Path": "up.png"}, "PressedFileData": {"Path": "up.png"},
                  "ButtonText": "Go", "FontSize": 20, "TextColor": {"R": 0, "G": 0, "B": 255})") +
                     "," +
                     node2x("ButtonObjectData", "other",
                            R"("NormalFileData": {"Path": "up.png"}, "PressedFileData": {"Path": "down.png"},
                  "DisabledFileData": {"Path": "down.png"}, "DisplayState": false)")));
    KQButton* same = layer->getSubButton("same");
    KQButton* other = layer->getSubButton("other");
    ASSERT_TRUE(same && other);
    EXPECT_EQ(same->getNormalFileName(), "up.png");
    EXPECT_EQ(same->getSelectedFileName(), "up.png");
    EXPECT_TRUE(same->getClickEffect());  // the same picture pressed: the press movement stays
    EXPECT_FALSE(other->getClickEffect());
    EXPECT_EQ(other->getDisabledFileName(), "down.png");
    EXPECT_TRUE(same->isEnabled());
    // "DisplayState" set to false disables the button, and leaving it out, as "same" does, keeps
    // it enabled.
    EXPECT_FALSE(other->isEnabled());
    ASSERT_NE(same->getTitleControl(), nullptr);
    EXPECT_EQ(same->getTitleControl()->getString(), "Go");
    EXPECT_EQ(same->getTitleControl()->getSystemFontSize(), 20);
    EXPECT_EQ(same->getTitleControl()->getColor(), engine::Color3B(0, 0, 255));
    ASSERT_NE(other->getTitleControl(), nullptr);  // the title is set even when empty
    // The node has no "ButtonText". The title control exists all the same but is hidden, so a
    // caller gets a control and not null.
    EXPECT_FALSE(other->getTitleControl()->isVisible());
}

TEST_F(KQLayerJson2xTest, LabelOptions) {
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // A label with a path in "FontResource" is set up from that font file and has its size in the
    // TTF config. One without it uses a system font and reports its size there, which is why the
    // two are checked through different getters.
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("TextObjectData", "plain",
                            R"("LabelText": "hi", "FontSize": 30, "CColor": {"R": 255, "G": 0, "B": 0},
                  "HorizontalAlignmentType": "HT_Center", "VerticalAlignmentType": "VT_Bottom",
                  "IsCustomSize": true, "Size": {"X": 100, "Y": 50},
                  "ShadowEnabled": true, "ShadowColor": {"R": 0, "G": 0, "B": 0})") +
                     "," +
                     node2x("TextObjectData", "ttf",
                            std::string(R"("FontResource": {"Path": ")") + font +
                                R"("}, "FontSize": 18, "OutlineEnabled": true, "OutlineSize": 2,
                      "HorizontalAlignmentType": "HT_Right", "Size": {"X": 100, "Y": 50})")));
    engine::Label* plain = layer->getSubLabel("plain");
    engine::Label* ttf = layer->getSubLabel("ttf");
    ASSERT_TRUE(plain && ttf);
    EXPECT_EQ(plain->getString(), "hi");
    EXPECT_EQ(plain->getColor(), engine::Color3B::WHITE);  // the colour is the text's, not the node's
    // "CColor" names no alpha, and the text colour comes out fully opaque.
    EXPECT_EQ(plain->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(plain->getSystemFontSize(), 30);
    EXPECT_EQ(plain->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(plain->getVerticalAlignment(), engine::TextVAlignment::Bottom);
    EXPECT_EQ(plain->getDimensions(), engine::Size(100, 50));
    EXPECT_TRUE(plain->isShadowEnabled());
    // The file switches the shadow on without giving an offset, so this is the default: 2 to the
    // right and 2 down.
    EXPECT_EQ(plain->getShadowOffset(), engine::Size(2, -2));
    EXPECT_EQ(ttf->getTTFConfig().fontFilePath, font);
    EXPECT_EQ(ttf->getTTFConfig().fontSize, 18);
    EXPECT_TRUE(ttf->isOutlineEnabled());
    EXPECT_EQ(ttf->getOutlineSize(), 2);
    EXPECT_EQ(ttf->getHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(ttf->getDimensions(), engine::Size::ZERO);  // "Size" counts only with "IsCustomSize"
}

TEST_F(KQLayerJson2xTest, PanelBackgroundsSitInTheProtectedNodeColourFirst) {
    picture("back.png");
    // The first panel pairs a plain colour with a plain picture, the second a gradient with a
    // nine-slice picture. "ComboBoxIndex" picks the kind of colour: 1 gives a single colour and 2
    // a gradient.
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("PanelObjectData", "both",
                            R"("Size": {"X": 40, "Y": 20}, "ClipAble": true, "ComboBoxIndex": 1,
                  "SingleColor": {"R": 255, "G": 0, "B": 0}, "BackColorAlpha": 100,
                  "FileData": {"Path": "back.png"}, "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5})") +
                     "," +
                     node2x("PanelObjectData", "gradient",
                            R"("Size": {"X": 10, "Y": 10}, "ComboBoxIndex": 2, "FirstColor": {"R": 0},
                  "EndColor": {"B": 0}, "FileData": {"Path": "back.png"}, "Scale9Enable": true,
                  "Scale9OriginX": 1, "Scale9Width": 2)")));
    KQLayer* both = layer->getSubLayer("both");
    KQLayer* gradientPanel = layer->getSubLayer("gradient");
    ASSERT_TRUE(both && gradientPanel);
    EXPECT_EQ(both->getContentSize(), engine::Size(40, 20));
    EXPECT_TRUE(both->isClipAreaEnabled());
    // The clip rectangle is the panel's own area, measured from its lower left corner and not from
    // its anchor.
    EXPECT_EQ(both->getClipRect(), engine::Rect(0, 0, 40, 20));
    EXPECT_FALSE(both->isIgnoreAnchorPointForPosition());  // a panel with an anchor uses it
    ASSERT_TRUE(both->hasProtectedNode());
    const std::vector<engine::Node*>& backgrounds = both->getProtectedNode()->getChildren();
    // The order matters as well as the count: the colour comes first, so the picture is drawn over
    // it. The other way round an opaque colour would hide the picture.
    ASSERT_EQ(backgrounds.size(), 2u);
    auto* colour = dynamic_cast<engine::LayerColor*>(backgrounds[0]);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), engine::Color3B::RED);
    EXPECT_EQ(colour->getOpacity(), 100);
    EXPECT_EQ(colour->getContentSize(), engine::Size(40, 20));
    EXPECT_NE(dynamic_cast<engine::Sprite*>(backgrounds[1]), nullptr);
    for (engine::Node* background : backgrounds) {
        EXPECT_EQ(background->getTag(), 32020);
        // Half of the 40 x 20 panel. Together with the middle anchor and the flag below, this
        // centres a background whatever its own size is; a layer that ignored its anchor would
        // start at (20, 10) instead.
        EXPECT_EQ(background->getPosition(), engine::Vec2(20, 10));
        EXPECT_EQ(background->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
        EXPECT_FALSE(background->isIgnoreAnchorPointForPosition());
    }

    const std::vector<engine::Node*>& second = gradientPanel->getProtectedNode()->getChildren();
    ASSERT_EQ(second.size(), 2u);
    auto* gradient = dynamic_cast<engine::LayerGradient*>(second[0]);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getVector(), engine::Vec2(1, 1));  // no "ColorVector": along (1, 1)
    // Channels missing from a colour count as 255. {"R": 0} therefore gives (0, 255, 255), and
    // {"B": 0} gives (255, 255, 0).
    EXPECT_EQ(gradient->getStartColor(), engine::Color3B(0, 255, 255));
    EXPECT_EQ(gradient->getEndColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(gradient->getContentSize(), engine::Size(10, 10));
    // "Scale9Enable" changes the picture background to a nine-slice sprite that takes the size of
    // the panel, here 10 x 10 from a 4 x 4 picture.
    auto* nine = dynamic_cast<engine::Scale9Sprite*>(second[1]);
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->isScale9Enabled());
    EXPECT_EQ(nine->getContentSize(), engine::Size(10, 10));
    // Only the x origin and the width are given, so the y origin and the height are 0.
    EXPECT_EQ(nine->getCapInsets(), engine::Rect(1, 0, 2, 0));
}

TEST_F(KQLayerJson2xTest, ScrollDirectionsAndPageMode) {
    // The kinds read their direction from different members: a scroll view from
    // "ScrollDirectionType", a page view and a list from "DirectionType". The second node uses the
    // wrong one for its kind and so stays horizontal.
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x("PageViewObjectData", "page", R"("DirectionType": "Vertical")") + "," +
        node2x("ScrollViewObjectData", "scrollIgnoresDirectionType", R"("DirectionType": "Vertical")") + "," +
        node2x("ScrollViewObjectData", "scroll", R"("ScrollDirectionType": "Vertical")") + "," +
        node2x("ListViewObjectData", "list", R"("DirectionType": "Horizontal")")));
    ASSERT_TRUE(layer);
    KQScrollLayer* page = layer->getSubScrollLayer("page");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isHScrollbox());
    EXPECT_TRUE(page->isPageMode());
    EXPECT_TRUE(layer->getSubScrollLayer("scrollIgnoresDirectionType")->isHScrollbox());
    EXPECT_FALSE(layer->getSubScrollLayer("scroll")->isHScrollbox());
    EXPECT_FALSE(layer->getSubScrollLayer("scroll")->isPageMode());
    EXPECT_TRUE(layer->getSubScrollLayer("list")->isHScrollbox());
}

TEST_F(KQLayerJson2xTest, AVerticalListWhoseFirstItemStandsAboveItMovesItsItemsDown) {
    const std::string items = node2x("SpriteObjectData", "first",
                                     R"("Position": {"X": 0, "Y": 120}, "AnchorPoint": {"ScaleY": 0.5})") +
                              "," + node2x("SpriteObjectData", "second", R"("Position": {"X": 0, "Y": 60})");
    // Both lists are 100 high and begin with an item at 120, but only the vertical one may move
    // its items.
    engine::RefPtr<KQLayerJson> layer =
        load(scene2x(node2x("ListViewObjectData", "vertical",
                            R"("DirectionType": "Vertical", "Size": {"X": 50, "Y": 100})", items) +
                     "," +
                     node2x("ListViewObjectData", "horizontal", R"("Size": {"X": 50, "Y": 100})",
                            node2x("SpriteObjectData", "h", R"("Position": {"X": 0, "Y": 120})"))));
    ASSERT_TRUE(layer);
    // The first item is empty (height 0): its top edge is its y, 20 above the list's height.
    KQSprite* first = layer->getSubSprite("first");
    KQSprite* second = layer->getSubSprite("second");
    ASSERT_TRUE(first && second);
    // The first item sticks out by 120 - 100 = 20, and the same 20 is taken from its siblings, so
    // 60 becomes 40 and the gaps between items stay as they were.
    EXPECT_FLOAT_EQ(first->getPositionY(), 100);
    EXPECT_FLOAT_EQ(second->getPositionY(), 40);
    // The saved position has to move too, or a later restore would put the item back at 60, where
    // the file had it.
    EXPECT_FLOAT_EQ(second->getSavedPosition().y, 40);
    EXPECT_FLOAT_EQ(layer->getSubSprite("h")->getPositionY(), 120);
    EXPECT_EQ(layer->getSubScrollLayer("vertical")->getItemCount(), 2);  // built from its children
}

TEST_F(KQLayerJson2xTest, ACallBackNameMakesTheNodeClickableWithoutPressMovement) {
    // What counts is that the member is there and is a string. The empty name makes its node
    // clickable, while the number 3 is treated like a missing member.
    engine::RefPtr<KQLayerJson> layer = load(
        scene2x(node2x("ImageViewObjectData", "empty", R"("CallBackName": "", "Size": {"X": 30, "Y": 20})") +
                "," + node2x("ImageViewObjectData", "none", R"("Size": {"X": 30, "Y": 20})") + "," +
                node2x("ImageViewObjectData", "notText", R"("CallBackName": 3)")));
    KQBase* clickable = layer->getSubBase("empty");
    ASSERT_NE(clickable, nullptr);
    EXPECT_TRUE(clickable->isClickAble());
    EXPECT_TRUE(clickable->isTouchSwallowsTouches());
    EXPECT_FALSE(clickable->getClickEffect());
    EXPECT_TRUE(clickable->isCustomizeTouchRectEnabled());
    EXPECT_TRUE(clickable->isCustomizeTouchRectInNode());
    // The touch area is given in the node's own space, so it starts at (0, 0) and has the size
    // from the file.
    EXPECT_EQ(clickable->getCustomizeTouchRect(), engine::Rect(0, 0, 30, 20));
    EXPECT_FALSE(layer->getSubBase("none")->isClickAble());
    EXPECT_FALSE(layer->getSubBase("notText")->isClickAble());
}

TEST_F(KQLayerJson2xTest, SkeletonNodesTakeSkinAnimationAndTheAtlasBesideTheJson) {
    KQSkeletonDataCache::getInstance()->addSkeletonData("game/skeleton/sample_girl.json",
                                                        "game/skeleton/sample_girl.atlas");
    // Five nodes share the kind and differ in one option. Only the first two become skeletons;
    // "layout" becomes a plain node, and "editor" and "missing" leave nothing behind.
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x("ZDSpineObjectData", "girl",
               std::string(kSkeletonFile) + R"(, "Skin": "blue", "Animation": "idle")") +
        "," +
        node2x("ZDSpineObjectData", "still",
               std::string(kSkeletonFile) + R"(, "AutoPlay": false, "Animation": "idle")") +
        "," + node2x("ZDSpineObjectData", "layout", std::string(kSkeletonFile) + R"(, "LayoutOnly": true)") +
        "," + node2x("ZDSpineObjectData", "editor", std::string(kSkeletonFile) + R"(, "EditorOnly": true)") +
        "," + node2x("ZDSpineObjectData", "missing", R"("JsonFile": {"Path": "missing.json"})")));
    ASSERT_TRUE(layer);
    KQSkeletonAnimation* girl = layer->getSubSkeleton("girl");
    ASSERT_NE(girl, nullptr);
    // The scene file names only the JSON. The atlas path is the same one with its ending changed
    // to .atlas.
    EXPECT_EQ(girl->getAtlasFile(), "game/skeleton/sample_girl.atlas");
    // "girl" does not mention "AutoPlay", so playing is the default, and the animation loops on
    // track 0. With "AutoPlay" set to false the track stays empty even though an animation is
    // named.
    EXPECT_EQ(girl->getPlayingAnimationName(0), "idle");
    EXPECT_TRUE(girl->isAnimationLoop(0));
    ASSERT_NE(layer->getSubSkeleton("still"), nullptr);
    EXPECT_EQ(layer->getSubSkeleton("still")->getPlayingAnimationName(0), "");
    EXPECT_NE(layer->getSubNode("layout"), nullptr);
    EXPECT_EQ(layer->getSubSkeleton("layout"), nullptr);
    EXPECT_EQ(layer->getSubNode("editor"), nullptr);
    EXPECT_EQ(layer->getSubNode("missing"), nullptr);
}

TEST_F(KQLayerJson2xTest, NestedFilesHaveTheirOwnNameTable) {
    writeFile("parts/nested.json", scene2x(node2x("SpriteObjectData", "inner")));
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x("ProjectNodeObjectData", "part",
               R"("FileData": {"Path": "parts/nested.json"}, "Position": {"X": 3})") +
        "," + node2x("ProjectNodeObjectData", "broken", R"("FileData": {"Path": "parts/missing.json"})")));
    ASSERT_TRUE(layer);
    KQLayerJson* part = layer->getSubLayerJson("part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getJsonFileName(), "parts/nested.json");
    EXPECT_EQ(part->getPositionX(), 3);
    // A name from a nested file is looked up through the nested layer. This lets two parts use the
    // same names without hiding each other's nodes.
    EXPECT_EQ(layer->getSubNode("inner"), nullptr);
    EXPECT_NE(part->getSubSprite("inner"), nullptr);
    KQLayerJson* broken = layer->getSubLayerJson("broken");
    // A missing skeleton file drops its node, but here the layer stays in the table under its
    // name.
    ASSERT_NE(broken, nullptr);  // a nested file that cannot be read leaves an empty layer
    EXPECT_EQ(broken->getChildrenCount(), 0u);
}

TEST_F(KQLayerJson2xTest, ASceneFileThatIncludesItselfIsRefusedWithALogLine) {
    // The loop has two steps, a.json to b.json and back, so comparing a file only with its direct
    // parent would not find it. self.json below is the one-step case.
    writeFile("a.json", scene2x(node2x("SpriteObjectData", "a1") + "," +
                                node2x("ProjectNodeObjectData", "b", R"("FileData": {"Path": "b.json"})")));
    writeFile("b.json", scene2x(node2x("SpriteObjectData", "b1") + "," +
                                node2x("ProjectNodeObjectData", "a", R"("FileData": {"Path": "a.json"})")));
    writeFile("self.json",
              scene2x(node2x("ProjectNodeObjectData", "me", R"("FileData": {"Path": "self.json"})")));

    engine::RefPtr<KQLayerJson> self = KQLayerJson::create("self.json");
    ASSERT_TRUE(self);
    ASSERT_NE(self->getSubLayerJson("me"), nullptr);
    // The refused inclusion still leaves a layer under its name, but an empty one, so the load
    // ends and the rest of the file is kept.
    EXPECT_EQ(self->getSubLayerJson("me")->getChildrenCount(), 0u);
    EXPECT_TRUE(engine::Log::contains("scene file includes itself: self.json"));

    // Starts the second case with an empty log, so the line found below has to come from it.
    engine::Log::clearCaptured();
    engine::RefPtr<KQLayerJson> a = KQLayerJson::create("a.json");
    ASSERT_TRUE(a);
    KQLayerJson* b = a->getSubLayerJson("b");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->getSubNode("b1"), nullptr);
    ASSERT_NE(b->getSubLayerJson("a"), nullptr);
    EXPECT_EQ(b->getSubLayerJson("a")->getChildrenCount(), 0u);  // a.json inside itself, through b.json
    EXPECT_TRUE(engine::Log::contains("scene file includes itself: a.json"));

    // Reading the same file again later is not an inclusion.
    engine::RefPtr<KQLayerJson> again = KQLayerJson::create("b.json");
    ASSERT_TRUE(again);
    // The chain now starts at b.json, so a.json is read in full and has its "a1". The loop closes
    // one level further down, at the b.json inside it. A guard that remembered files after their
    // load had ended would leave this layer empty.
    EXPECT_NE(again->getSubLayerJson("a")->getSubNode("a1"), nullptr);
}

TEST_F(KQLayerJson2xTest, NodesNestedTooDeepAreLeftOutWithALogLine) {
    std::string nodes;
    // Builds from the inside out: the first round makes the innermost node, n299, and the last one
    // wraps the rest in n0.
    for (int i = 0; i < 300; ++i)
        nodes = node2x("SingleNodeObjectData", "n" + std::to_string(299 - i), "", nodes);
    engine::RefPtr<KQLayerJson> layer = load(scene2x(nodes));
    ASSERT_TRUE(layer);
    // The nodes n0 to n127 are kept, which makes 128 levels. n128 and the 171 nodes inside it are
    // left out, while the levels above them stay usable.
    EXPECT_EQ(layer->getSubNodeCount(), 128);
    EXPECT_NE(layer->getSubNode("n127"), nullptr);
    EXPECT_EQ(layer->getSubNode("n128"), nullptr);
    EXPECT_TRUE(engine::Log::contains("scene file nests nodes too deep: scene.json"));
}

TEST_F(KQLayerJson2xTest, RootOptionsApplyToTheLayerItself) {
    // The root's options go to the layer that is returned. The root does not count as a sub-node,
    // so the table stays empty.
    engine::RefPtr<KQLayerJson> sized = load(scene2x("", "", R"("Size": {"X": 300, "Y": 200}, "Tag": 5)"));
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(sized->getTag(), 5);
    EXPECT_EQ(sized->getSubNodeCount(), 0);
    // Here the root is of another kind and has no "Size": the layer falls back to the window size
    // and still reads its children.
    engine::RefPtr<KQLayerJson> plain =
        load(R"({"Content": {"Content": {"ObjectData": {"ctype": "NodeObjectData",
        "Children": [{"ctype": "SpriteObjectData", "Name": "s"}]}}}})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_NE(plain->getSubSprite("s"), nullptr);
}

struct BadFileCase {
    const char* label;
    const char* text;  // null: no file
    bool layer;        // a layer results
    int nodes;         // registered nodes
};

// The labels contain spaces, so they go through caseName before they are printed.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << kqtest::caseName(c.label);
}

class KQLayerJson2xBadFileTest : public KQLayerJson2xTest,
                                 public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(KQLayerJson2xBadFileTest, BrokenEmptyAndHollowFilesNeverCrash) {
    // Only a null text means that no file is written; the "empty" case does write a file, with
    // nothing in it.
    if (GetParam().text) writeFile("bad.json", GetParam().text);
    engine::RefPtr<KQLayerJson> layer = KQLayerJson::create("bad.json");
    // The second call goes straight to the 2.x loader. Both ways in have to agree on whether a
    // layer results.
    engine::RefPtr<KQLayerJson2x> direct = KQLayerJson2x::create("bad.json");
    EXPECT_EQ(static_cast<bool>(layer), GetParam().layer);
    EXPECT_EQ(static_cast<bool>(direct), GetParam().layer);
    if (!GetParam().layer) {
        // A refused file has to be named in the log, since the null result does not tell which
        // file was at fault.
        EXPECT_TRUE(engine::Log::contains("bad.json"));
        return;
    }
    EXPECT_EQ(layer->getSubNodeCount(), GetParam().nodes);
    EXPECT_EQ(layer->getActionTimeline(), nullptr);
}

// The line runs between text that is not JSON, which gives no layer, and valid JSON of the wrong
// shape, which gives an empty one. Children that are not objects are skipped. In the last case the
// sprite is still registered although its position, tag, picture path and children have the wrong
// types, so a bad member does not cost the node.
INSTANTIATE_TEST_SUITE_P(
    Files, KQLayerJson2xBadFileTest,
    ::testing::Values(
        BadFileCase{"missing", nullptr, false, 0}, BadFileCase{"empty", "", false, 0},
        BadFileCase{"cut short", "{\"Content\": ", false, 0}, BadFileCase{"null root", "null", true, 0},
        BadFileCase{"array root", "[]", true, 0}, BadFileCase{"empty root", "{}", true, 0},
        BadFileCase{"content not an object", R"({"Content": {"Content": 3}})", true, 0},
        BadFileCase{"children not objects",
                    R"({"Content": {"Content": {"ObjectData": {"Children": [1, "x", null, []]}}}})", true, 0},
        BadFileCase{"members of other types",
                    R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData",
                          "Children": [{"ctype": "SpriteObjectData", "Position": "left", "Tag": null,
                                        "FileData": {"Path": 5}, "Children": {"a": 1}}]}}}})",
                    true, 1}));

}  // namespace
