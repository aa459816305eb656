// The dressed girl on a stage layout, as the scenes that show her use her: where her three skeletons
// come from, the shared animation and its return to idle, the two placements, the outfit saved when
// she goes and read back by the next one, every way a category is put on or taken off (one table),
// the hair skins, the change particles, the drop points, and pixels of repainted and replaced slots.
#include "game/dressup/ModelLayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/TrackEntry.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/DressCategory.h"
#include "game/shell/DataAccess.h"
#include "tests/support/game/GameTest.h"

namespace {

// Default layout of stage(). Tests that use it rely on its having the three girl skeletons, the
// hidden "mainModelBig" and the eight change particles, some of which they dereference without a
// null check.
constexpr const char* kStage = "game/json/girlStage.json";
// The silent-change test stops and then inspects exactly these names, so a change particle left
// out here would be neither silenced before a pixel is read nor checked for staying off.
constexpr const char* kChangeParticles[] = {"changeHair", "changeDress01", "changeDress02", "changeDress03",
                                            "changeCoat", "changePants",   "changeSocks",   "changeBag"};

using Outfit = std::vector<int>;

/// The initial outfit of the item table's InitModelState rows: hair, coat, pants, socks and shoe 0.
const Outfit kInitialOutfit = {0, 0, 0, -1, -1, 0, 0, -1, -1, -1, -1, -1, -1};

/// An outfit of hair 0 and the given (category, entry) pairs, nothing else worn.
Outfit wearing(std::initializer_list<std::pair<int, int>> worn) {
    // Starts with -1, nothing worn, in every category, so the vector has the full length a saved
    // outfit must have. Hair is set before the pairs, which lets a pair override it:
    // wearing({{kDressHair, 3}}) gives hair 3, and wearing({}) gives hair 0 alone.
    Outfit outfit(kDressCategoryCount, -1);
    outfit[kDressHair] = 0;
    for (const auto& [category, entry] : worn) outfit[static_cast<size_t>(category)] = entry;
    return outfit;
}

// Turns an outfit into text so that a failed comparison names the categories instead of listing
// thirteen bare numbers. Two outfits that differ only in which negative value stands for "not
// worn", or in trailing negative entries, give the same text.
std::string describe(const Outfit& outfit) {
    std::string text;
    for (size_t i = 0; i < outfit.size(); ++i) {
        // Index 0 is the hair and is printed whatever its value; the other categories appear only
        // when worn, which keeps the text short.
        if (i == 0 || outfit[i] >= 0)
            text += dressCategoryName(static_cast<int>(i)) + " " + std::to_string(outfit[i]) + " ";
    }
    return text;
}

/// A stage layout with one top-level layer holding the given 2.x nodes, written to path.
void writeLayout(const std::string& path, const std::string& children) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before stage() opens it. The children text is spliced in as it stands: empty text gives
    // an empty array, and several nodes would need commas between them from the caller.
    std::ofstream(path)
        << R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "stage",
        "Size": {"X": 768, "Y": 1363}, "Children": [)"
        << children << "]}}}}";
}

// Builds one skeleton node for writeLayout(). Both name and json go in without escaping, so they
// must hold no quotes or backslashes; json is a file name inside the girl's skeleton folder.
std::string girlNode(const char* name, const char* json, float x, float y) {
    // The first literal is wrapped in std::string because two char pointers cannot be added.
    // std::to_string writes 300 as 300.000000, which is still a valid JSON number.
    return std::string(R"({"ctype": "ZDSpineObjectData", "Name": ")") + name +
           R"(", "JsonFile": {"Type": "Normal", "Path": "game/skeleton/girl01/)" + json +
           R"("}, "Animation": "aniIdle01", "Loop": true, "Position": {"X": )" + std::to_string(x) +
           R"(, "Y": )" + std::to_string(y) + R"(}, "Children": []})";
}

/// The stage as a running scene with the girl built on it at the dress-up scene's z order; the
/// test plays her as the scenes do and reads the skeletons, the store and the frame.
class ModelLayerTest : public gametest::GameTest {
protected:
    ModelLayerTest() : GameTest(false) {}

    /// Saves outfit as archive 1's, for the next girl to load.
    static void saveOutfit(const Outfit& outfit) { DataAccess::savedModelDressUpState(1, outfit); }

    /// A new scene with the layout at z 0 and the girl on it at z 100, running after one frame.
    ModelLayer* stage(const std::string& layoutPath = kStage) {
        // May be called again in the same test, after girlLeaves(), to play the next scene. Each
        // call replaces _layout and _model, so pointers kept from the earlier stage must not be
        // used afterwards. A failure is recorded here and null returned, which is why callers wrap
        // the call in ASSERT_TRUE.
        engine::Scene* scene = engine::Scene::create();
        _layout = KQLayerJson::create(layoutPath.c_str());
        if (!_layout) {
            ADD_FAILURE() << "the layout " << layoutPath << " does not load";
            return nullptr;
        }
        scene->addChild(_layout, 0);
        // The girl gets the layout at creation because she looks there for skeletons to take over.
        // The saved outfit is read by then too, so a test that needs a certain outfit has to call
        // saveOutfit() before stage().
        _model = ModelLayer::create(_layout);
        if (!_model) {
            ADD_FAILURE() << "no girl on " << layoutPath;
            return nullptr;
        }
        scene->addChild(_model, 100);
        runScene(scene);
        runFrames(1);
        return _model;
    }

    /// The girl leaves the scene (as when it ends) and is destroyed.
    void girlLeaves() {
        // Leaving the scene destroys the girl, and her going is what writes the outfit to the
        // store; tests read the saved outfit only after this call.
        _model->removeFromParent();
        // With _model null, body(), frontHair() and backHair() can no longer be used. A skeleton
        // of the layout that is needed afterwards has to be fetched before the girl leaves; the
        // layout itself stays in the scene.
        _model = nullptr;
    }

    // These three ask the girl on each call rather than keeping a pointer, so they work alike for
    // skeletons taken from the layout and for ones she made. They need a living _model.
    KQSkeletonAnimation* body() const { return _model->getModelSkeleton(); }
    KQSkeletonAnimation* frontHair() const { return _model->getModelFrontHairSkeleton(); }
    KQSkeletonAnimation* backHair() const { return _model->getModelBackHairSkeleton(); }

    /// "slot" on the body, "front/slot" or "back/slot" on a hair skeleton.
    std::pair<KQSkeletonAnimation*, std::string> slotOf(const std::string& path) const {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Just the first part is cut off: "front/hair/1001" becomes slot "hair/1001" on the front
        // hair, keeping its own slash.
        if (path.rfind("front/", 0) == 0) return {frontHair(), path.substr(6)};
        if (path.rfind("back/", 0) == 0) return {backHair(), path.substr(5)};
        return {body(), path};
    }

    /// Whether the slot shows something: it has an attachment and its alpha is above 0.
    bool shown(const std::string& path) const {
        auto [skeleton, slot] = slotOf(path);
        const engine::skeleton::Slot* found = skeleton->findSlot(slot);
        // A slot name the skeleton lacks is recorded as a failure here. Without this,
        // EXPECT_FALSE(shown(...)) would pass for a misspelt slot, since the function returns
        // false for it as well.
        EXPECT_NE(found, nullptr) << "no slot " << path;
        // Both conditions are needed: a slot may lose its attachment, or keep it and be faded to
        // 0, and either way nothing of it is visible. The null test comes first so that a missing
        // slot is not dereferenced.
        return found && found->getAttachment() && skeleton->getSlotOpacity(slot.c_str()) > 0;
    }

    /// The middle of the slot's region attachment, in world points.
    engine::Vec2 slotMiddle(const std::string& path) const {
        auto [skeleton, slot] = slotOf(path);
        const engine::skeleton::Slot* found = skeleton->findSlot(slot);
        // The cast gives null for an empty slot and for an attachment of another kind. Both end in
        // the failure below, because only a region has the four corners used here.
        const auto* region =
            found ? dynamic_cast<const engine::skeleton::RegionAttachment*>(found->getAttachment()) : nullptr;
        if (!region) {
            ADD_FAILURE() << "slot " << path << " shows no region";
            return engine::Vec2::ZERO;
        }
        float corners[8];
        region->computeWorldVertices(found->getBone(), corners);
        // The corners are x, y pairs, so indexes 0, 1 and 4, 5 are the first and third, which lie
        // opposite each other. Half way along that diagonal is the centre even when the bone is
        // rotated: corners (0,0), (0,10), (20,10), (20,0) give (10,5).
        const engine::Vec2 middle((corners[0] + corners[4]) / 2, (corners[1] + corners[5]) / 2);
        // The corners are in the skeleton's own space; this adds the position and scale of the
        // node and its parents, giving the point that pixelAt() is asked for.
        return skeleton->convertToWorldSpace(middle);
    }

    /// The change particles stopped, as the dress-up scene stops them, and their last sparks gone.
    void quietParticles() {
        for (const char* name : kChangeParticles) {
            // The null check lets this run on a layout without these particles.
            if (engine::ParticleSystemQuad* particle = _layout->getSubParticle(name)) particle->stopSystem();
        }
        // Stopping ends only the emission; sparks already in the air live on for a while and would
        // tint the pixels read next.
        runFor(1.5);
    }

    /// The three skeletons still, in their setup pose (every animation starts from it), and no
    /// sparks over them.
    void holdStill() {
        // The animation is restarted before time is frozen. In the other order the skeletons would
        // have no fixed pose to stand in, as they would keep whatever frame idle had reached.
        for (KQSkeletonAnimation* skeleton : {body(), frontHair(), backHair()}) {
            skeleton->playAnimation("aniIdle01", true, 0);
            skeleton->setTimeScale(0);
        }
        // This lets 1.5 s pass, which the skeletons do not notice because their time scale is
        // already 0.
        quietParticles();
    }

    // Neither pointer owns its node; the running scene keeps both alive. They are null until
    // stage() succeeds.
    KQLayerJson* _layout = nullptr;
    ModelLayer* _model = nullptr;
};

/// A picture file of the sample pack, as stored (straight alpha).
engine::RefPtr<engine::Image> readPicture(const std::string& file) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The RefPtr above has taken its own reference, so the one that came with new is given back
    // and the RefPtr is left as sole owner. Releasing before the RefPtr exists would destroy the
    // image.
    image->release();
    // The name is resolved through the current search paths, so a test that adds a search path
    // also changes which file is read here.
    const std::string path = engine::FileUtils::instance().fullPathForFilename(file);
    if (!image->initWithImageFile(path, false)) {
        ADD_FAILURE() << "cannot read " << file;
        return nullptr;
    }
    return image;
}

/// The colour in the middle of a picture file.
engine::Color4B pictureMiddle(const std::string& file) {
    engine::RefPtr<engine::Image> image = readPicture(file);
    if (!image) return {};
    // Integer halves: a picture 10 wide and 6 high is read at x 5, y 3, which is byte offset (3 *
    // 10 + 5) * 4 = 140. This takes rows without padding and four bytes per pixel.
    const int x = image->getWidth() / 2, y = image->getHeight() / 2;
    const uint8_t* pixel = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return engine::Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

// Allows a difference of 3 in each channel for what blending and scaling do to a picture on
// screen: 120 against 123 passes, 120 against 124 does not. Alpha is left out, so the picture's
// middle has to be opaque for the comparison to mean anything.
void expectColorNear(engine::Color4B actual, engine::Color4B expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 3) << where;
    EXPECT_NEAR(actual.g, expected.g, 3) << where;
    EXPECT_NEAR(actual.b, expected.b, 3) << where;
}

// ---- Building

TEST_F(ModelLayerTest, UsesTheLayoutsThreeSkeletonsWhereTheyStand) {
    ASSERT_TRUE(stage());
    // Comparing pointers shows that the girl took over the layout's own nodes and made no copies;
    // her having no children, checked below, says the same from the other side.
    EXPECT_EQ(body(), _layout->getSubSkeleton("mainModel"));
    EXPECT_EQ(frontHair(), _layout->getSubSkeleton("mainModelHairFront"));
    EXPECT_EQ(backHair(), _layout->getSubSkeleton("mainModelHairBack"));
    EXPECT_EQ(backHair()->getLocalZOrder(), -1);
    // This is the placeholder's place in the layout. A girl built without placeholders stands at y
    // 200, so the two sources of a position cannot be confused.
    EXPECT_EQ(body()->getPosition(), engine::Vec2(384, 300));
    EXPECT_TRUE(_model->getChildren().empty());
    // The large placeholder is not a second girl to be seen; it stays hidden and lends its
    // position and scale to changeModelSize().
    EXPECT_FALSE(_layout->getSubSkeleton("mainModelBig")->isVisible());
    for (KQSkeletonAnimation* skeleton : {body(), frontHair(), backHair()})
        EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniIdle01");
}

TEST_F(ModelLayerTest, WithoutPlaceholdersTheGirlIsMadeFromHerFiles) {
    const std::string layout = writablePath() + "empty.json";
    writeLayout(layout, "");
    ASSERT_TRUE(stage(layout));
    ASSERT_NE(body(), nullptr);
    // Without a placeholder the body hangs on the girl herself, and both hair skeletons hang on
    // the body at its origin, so moving or scaling the body carries the hair along.
    EXPECT_EQ(body()->getParent(), _model);
    EXPECT_EQ(body()->getPosition(), engine::Vec2(384, 200));
    EXPECT_FLOAT_EQ(body()->getScale(), 1.0f);
    EXPECT_EQ(frontHair()->getParent(), body());
    EXPECT_EQ(backHair()->getParent(), body());
    EXPECT_EQ(frontHair()->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(backHair()->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(frontHair()->getLocalZOrder(), 0);
    // The order -1 puts the back hair below the front hair, which is at 0; it is the same order
    // the stage layout gives it.
    EXPECT_EQ(backHair()->getLocalZOrder(), -1);
    EXPECT_TRUE(shown("front/hair/1001"));  // hair 0 wears the skin hair010
}

TEST_F(ModelLayerTest, ABodyPlaceholderWithoutHairPlaceholdersGetsHairAsItsChildren) {
    const std::string layout = writablePath() + "bodyOnly.json";
    // Only the body has a node here, so the girl must mix the two sources: the body from the
    // layout and the hair from her files. The hair goes on the layout's body, which is why the
    // girl again ends with no children.
    writeLayout(layout, girlNode("mainModel", "girl01.json", 300, 250));
    ASSERT_TRUE(stage(layout));
    EXPECT_EQ(body(), _layout->getSubSkeleton("mainModel"));
    EXPECT_EQ(frontHair()->getParent(), body());
    EXPECT_EQ(backHair()->getParent(), body());
    EXPECT_EQ(backHair()->getLocalZOrder(), -1);
    EXPECT_TRUE(_model->getChildren().empty());
}

// ---- Animation

TEST_F(ModelLayerTest, AMoodPlaysOnceOnAllThreeThenTheyIdleTogether) {
    ASSERT_TRUE(stage());
    _model->playModelAnimation("aniMood0106", false);
    // Adding queues idle behind the mood instead of replacing it, so three frames later the mood
    // must still be playing.
    _model->addModelAnimation("aniIdle01", true);
    runFrames(3);
    for (KQSkeletonAnimation* skeleton : {body(), frontHair(), backHair()})
        EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniMood0106");

    // The lengths come from the skeleton's data, so the waiting times below follow the animation
    // files when these change.
    const float mood = body()->getAnimation("aniMood0106")->getDuration();
    const float idle = body()->getAnimation("aniIdle01")->getDuration();
    runFor(mood + 0.1);
    for (KQSkeletonAnimation* skeleton : {body(), frontHair(), backHair()})
        EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniIdle01");
    // At the end of each idle pass all three start it again, in step.
    runFor(idle * 2.5);
    // Two and a half passes have gone by. An entry that simply went on looping would show a time
    // of about 2.5 * idle; a time below one pass means the entry was started anew.
    const float bodyTime = body()->getCurrent(0)->getTime();
    EXPECT_LT(bodyTime, idle);
    // The skeletons may be restarted a frame apart, so one frame at 60 per second is allowed, plus
    // a little for float rounding.
    EXPECT_NEAR(frontHair()->getCurrent(0)->getTime(), bodyTime, 1.0f / 60 + 1e-4f);
    EXPECT_NEAR(backHair()->getCurrent(0)->getTime(), bodyTime, 1.0f / 60 + 1e-4f);
}

TEST_F(ModelLayerTest, TheLayoutsBodyForgetsTheGirlWhenSheGoes) {
    ASSERT_TRUE(stage());
    // Fetched while the girl is still there, because body() goes through _model. The node belongs
    // to the layout and outlives her.
    KQSkeletonAnimation* layoutBody = body();
    girlLeaves();
    // Nothing returns the body to idle any more; a completion must not reach the girl that went.
    layoutBody->playAnimation("aniMood0104", false, 0);
    // Runs half a second past the end of the mood so that its completion has surely been reported.
    // If the girl's handler were still attached, it would run on a destroyed object or put the
    // body back to idle.
    runFor(layoutBody->getAnimation("aniMood0104")->getDuration() + 0.5);
    EXPECT_EQ(layoutBody->getPlayingAnimationName(0), "aniMood0104");
}

// ---- Placements

TEST_F(ModelLayerTest, ChangesBetweenTheNormalAndTheLargePlacement) {
    ASSERT_TRUE(stage());
    KQSkeletonAnimation* big = _layout->getSubSkeleton("mainModelBig");
    // Taken before any change, as the starting place is the normal placement the later steps are
    // measured against.
    const engine::Vec2 normal = body()->getPosition();

    _model->changeModelSize(kModelSizeNormal, true);  // already there: nothing runs
    // The animated change runs as one tagged action on the body, so the tag's absence means that
    // no movement was started.
    EXPECT_EQ(body()->getActionByTag(ModelLayer::kModelSizeActionTag), nullptr);

    _model->changeModelSize(kModelSizeBig, false);
    // No frame has run since the call: without animation the placement is set at once.
    EXPECT_EQ(body()->getPosition(), big->getPosition());
    EXPECT_FLOAT_EQ(body()->getScale(), big->getScale());
    _model->changeModelSize(kModelSizeBig, true);
    EXPECT_EQ(body()->getActionByTag(ModelLayer::kModelSizeActionTag), nullptr);

    // A second animated change midway stops the first and runs its own 0.5 s from where the body is.
    _model->changeModelSize(kModelSizeNormal, true);
    runFor(0.25);
    const engine::Vec2 midway = body()->getPosition();
    // Half of the 0.5 s has passed, so the body must be strictly between the two places; the large
    // placement has the lower y.
    EXPECT_GT(midway.y, big->getPosition().y);
    EXPECT_LT(midway.y, normal.y);
    _model->changeModelSize(kModelSizeBig, true);
    runFor(0.4);
    // By now 0.65 s have passed since the first change began and 0.4 s since the second. An action
    // still running must be the second, with its own full time; the first would have ended at 0.5
    // s.
    EXPECT_NE(body()->getActionByTag(ModelLayer::kModelSizeActionTag), nullptr);
    runFor(0.15);
    EXPECT_EQ(body()->getActionByTag(ModelLayer::kModelSizeActionTag), nullptr);
    // Exact equality: after 0.55 s the action has finished and must land on the placeholder's
    // position, although it started from a point half way.
    EXPECT_EQ(body()->getPosition(), big->getPosition());
    EXPECT_EQ(_model->getModelSize(), kModelSizeBig);
}

// ---- The saved outfit

TEST_F(ModelLayerTest, ANewArchiveWearsTheInitialOutfitAndTheFirstGirlSavesIt) {
    EXPECT_EQ(store().getStringForKey("modelDressUpState01", ""), "");
    ASSERT_TRUE(stage());
    EXPECT_EQ(_model->getModelDressIntVector(), kInitialOutfit);
    girlLeaves();
    // One value per category in outfit order, each three characters wide and closed by "!", so -1
    // is written as -01. Thirteen values are expected back; the order and width are what stored
    // games depend on.
    EXPECT_EQ(store().getStringForKey("modelDressUpState01", ""),
              "000!000!000!-01!-01!000!000!-01!-01!-01!-01!-01!-01!");
}

TEST_F(ModelLayerTest, TheOutfitIsSavedWhenTheGirlGoesAndTheNextOneWearsIt) {
    ASSERT_TRUE(stage());
    // Starting from the initial outfit, dress 5 takes off coat 0 and pants 0 but leaves socks 0
    // and shoe 0. With tiara 2 added this gives the expected outfit below.
    _model->changeModelDress(5, true);
    _model->changeModelTiara(2, true);
    Outfit copy = _model->getModelDressIntVector();
    copy[kDressBag] = 7;  // a copy: the girl does not change
    EXPECT_EQ(_model->getTagWithSelectDress("bag"), -1);
    const Outfit expected = wearing({{kDressDress, 5}, {kDressSocks, 0}, {kDressShoe, 0}, {kDressTiara, 2}});
    EXPECT_EQ(_model->getModelDressIntVector(), expected);
    girlLeaves();

    ASSERT_TRUE(stage());  // the next scene's girl
    EXPECT_EQ(_model->getModelDressIntVector(), expected);
    // Slot names do not follow the categories: "coat01" shows the dress, while the coat is drawn
    // in "body01".
    EXPECT_TRUE(shown("coat01"));
    EXPECT_FALSE(shown("body01"));
    EXPECT_TRUE(shown("front/tire"));
}

TEST_F(ModelLayerTest, ABrokenSavedOutfitStillDressesTheGirl) {
    struct Case {
        const char* stored;
        Outfit worn;
    };
    // The number of values decides: text without values, 2 values and 14 values are each refused
    // as a whole and replaced by the initial outfit. With the right 13, only the unusable hair 55
    // is replaced.
    const Case cases[] = {
        {"garbage", kInitialOutfit},
        {"001!002!", kInitialOutfit},
        {"000!000!000!-01!-01!000!000!-01!-01!-01!-01!-01!-01!007!", kInitialOutfit},
        // A hair the hair table lacks: the initial hair, the rest as saved.
        {"055!003!001!-01!-01!-01!-01!002!-01!-01!-01!-01!-01!",
         wearing({{kDressCoat, 3}, {kDressPants, 1}, {kDressTiara, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, since saveOutfit() takes a vector and could not produce
        // malformed text.
        store().setStringForKey("modelDressUpState01", c.stored);
        ASSERT_TRUE(stage());
        EXPECT_EQ(describe(_model->getModelDressIntVector()), describe(c.worn));
        EXPECT_TRUE(shown("front/hair/1001"));  // hair 0, skin hair010
        // Her going saves the repaired outfit, but the next round overwrites the key before a new
        // girl reads it.
        girlLeaves();
    }
}

TEST_F(ModelLayerTest, AResetOutfitIsTheOneSavedWhenTheGirlGoes) {
    saveOutfit(wearing({{kDressDress, 3}, {kDressBag, 2}, {kDressNecklace, 1}}));
    ASSERT_TRUE(stage());
    // The reset has to do two things, both checked below: put the initial values in the outfit and
    // redraw the slots, including emptying those of the bag and necklace, which the initial outfit
    // does not use.
    _model->resetModelDressToInitDress();
    EXPECT_EQ(_model->getModelDressIntVector(), kInitialOutfit);
    EXPECT_FALSE(shown("coat01"));
    EXPECT_FALSE(shown("bag01"));
    EXPECT_FALSE(shown("necklace"));
    EXPECT_TRUE(shown("body01"));
    EXPECT_TRUE(shown("trousersr"));
    girlLeaves();
    EXPECT_EQ(DataAccess::getModelDressUpState(1), kInitialOutfit);
}

TEST_F(ModelLayerTest, ShowingTheMadeClothWithoutRecordingLeavesTheSavedOutfit) {
    saveOutfit(wearing({{kDressCoat, 4}, {kDressPants, 2}}));
    ASSERT_TRUE(stage());
    // The second argument turns the animated effect off and the third keeps the cloth out of the
    // outfit. On screen it hides coat and pants all the same, so what is shown and what is
    // recorded differ from here on.
    EXPECT_TRUE(_model->changeModelCloth(1, false, false));
    EXPECT_TRUE(shown("body"));
    EXPECT_FALSE(shown("body01"));
    EXPECT_FALSE(shown("trousersr"));
    girlLeaves();
    // What is saved comes from the recorded outfit and not from the visible slots: coat 4 and
    // pants 2 survive although the cloth covered them.
    EXPECT_EQ(DataAccess::getModelDressUpState(1), wearing({{kDressCoat, 4}, {kDressPants, 2}}));
}

// ---- Changes by category

struct ChangeCase {
    // Identifies the case in test output through PrintTo().
    const char* what;
    // Saved before the girl is built, so she starts the case already wearing it.
    Outfit before;
    std::function<bool(ModelLayer&)> change;
    // True when the requested entry is worn after the call; false when it was taken off by being
    // picked again, hidden by a negative entry, or refused.
    bool result;
    // The complete outfit, so side effects on other categories are checked too.
    Outfit after;
    std::vector<const char*> shownSlots;
    // Slots named in neither list are not checked; an empty list is allowed.
    std::vector<const char*> hiddenSlots;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChangeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.what;
}

// Adds just the parameter interface, because the fixture already descends from testing::Test;
// testing::TestWithParam would bring in a second Test base.
class ModelLayerChangeTest : public ModelLayerTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ModelLayerChangeTest, WearsAndTakesOff) {
    const ChangeCase& c = GetParam();
    saveOutfit(c.before);
    ASSERT_TRUE(stage());
    EXPECT_EQ(c.change(*_model), c.result);
    // Compared as text, so a failure reads as category names with their entries.
    EXPECT_EQ(describe(_model->getModelDressIntVector()), describe(c.after));
    for (const char* slot : c.shownSlots) EXPECT_TRUE(shown(slot)) << "slot " << slot << " should show";
    for (const char* slot : c.hiddenSlots)
        EXPECT_FALSE(shown(slot)) << "slot " << slot << " should be hidden";
}

// Item pictures cover some of their category's slots: coat entry 3 (item 004) has no "maox", dress
// entry 1 (item 045) reaches the lower legs, bag entry 0 (item 001) uses "bag01" to "bag03".
INSTANTIATE_TEST_SUITE_P(
    Categories, ModelLayerChangeTest,
    testing::Values(ChangeCase{"a coat over a dress takes the dress off and brings pants 0",
                               wearing({{kDressDress, 2}}),
                               [](ModelLayer& m) { return m.changeModelCoat(3, true); },
                               true,
                               wearing({{kDressCoat, 3}, {kDressPants, 0}}),
                               {"body01", "armls", "maoys", "trousersr", "trousersr02"},
                               {"coat01", "coat02", "maox"}},
                    ChangeCase{"a coat keeps the pants worn",
                               wearing({{kDressCoat, 0}, {kDressPants, 5}}),
                               [](ModelLayer& m) { return m.changeModelCoat(2, true); },
                               true,
                               wearing({{kDressCoat, 2}, {kDressPants, 5}}),
                               {"body01", "trousersl"},
                               {}},
                    ChangeCase{"pants without a coat bring coat 0 and take off the cloth",
                               wearing({{kDressCloth, 1}}),
                               [](ModelLayer& m) { return m.changeModelPants(4, true); },
                               true,
                               wearing({{kDressCoat, 0}, {kDressPants, 4}}),
                               {"body01", "trousersr"},
                               {"body"}},
                    ChangeCase{"a dress takes off coat and pants; shared arm slots show the dress",
                               wearing({{kDressCoat, 0}, {kDressPants, 0}}),
                               [](ModelLayer& m) { return m.changeModelDress(1, true); },
                               true,
                               wearing({{kDressDress, 1}}),
                               {"coat01", "coat02", "armls", "armls01", "trousersl01", "trousersr01"},
                               {"body01", "trousersr", "trousersr02", "trousersrx"}},
                    ChangeCase{"the cloth takes off dress, coat and pants and is recorded",
                               wearing({{kDressDress, 0}}),
                               [](ModelLayer& m) { return m.changeModelCloth(2, true, true); },
                               true,
                               wearing({{kDressCloth, 2}}),
                               {"body"},
                               {"coat01", "body01"}},
                    ChangeCase{"a silent coat redraw brings nothing along",
                               wearing({{kDressDress, 1}}),
                               [](ModelLayer& m) { return m.changeModelCoat(2, false); },
                               true,
                               wearing({{kDressCoat, 2}, {kDressDress, 1}}),
                               {"body01", "coat01"},
                               {"trousersr"}},
                    ChangeCase{"a negative coat changes nothing",
                               wearing({{kDressDress, 1}}),
                               [](ModelLayer& m) { return m.changeModelCoat(-1, true); },
                               false,
                               wearing({{kDressDress, 1}}),
                               {"coat01"},
                               {"body01"}},
                    ChangeCase{"the hair cannot be taken off",
                               wearing({{kDressHair, 3}}),
                               [](ModelLayer& m) { return m.changeModelHair(-1, true); },
                               false,
                               wearing({{kDressHair, 3}}),
                               {"front/hair/401"},
                               {}},
                    ChangeCase{"a hair outside the hair table changes nothing",
                               wearing({{kDressHair, 3}}),
                               [](ModelLayer& m) { return m.changeModelHair(40, true); },
                               false,
                               wearing({{kDressHair, 3}}),
                               {"front/hair/401"},
                               {}},
                    ChangeCase{"picking the tiara worn takes it off",
                               wearing({{kDressTiara, 2}}),
                               [](ModelLayer& m) { return m.changeModelTiara(2, true); },
                               false,
                               wearing({}),
                               {},
                               {"front/tire", "back/tire01"}},
                    ChangeCase{"picking a tiara puts on its front and back",
                               wearing({}),
                               [](ModelLayer& m) { return m.changeModelTiara(2, true); },
                               true,
                               wearing({{kDressTiara, 2}}),
                               {"front/tire", "back/tire01"},
                               {}},
                    ChangeCase{"a tiara without a back picture hides the back slot",
                               wearing({{kDressTiara, 2}}),
                               [](ModelLayer& m) { return m.changeModelTiara(1, true); },
                               true,
                               wearing({{kDressTiara, 1}}),
                               {"front/tire"},
                               {"back/tire01"}},
                    ChangeCase{"a silent redraw with -1 hides the socks",
                               wearing({{kDressSocks, 3}}),
                               [](ModelLayer& m) { return m.changeModelSocks(-1, false); },
                               false,
                               wearing({}),
                               {},
                               {"socksl", "socksr"}},
                    ChangeCase{"a silent redraw with the worn socks draws them again",
                               wearing({{kDressSocks, 3}}),
                               [](ModelLayer& m) { return m.changeModelSocks(3, false); },
                               true,
                               wearing({{kDressSocks, 3}}),
                               {"socksl", "socksr"},
                               {}},
                    ChangeCase{"other shoes replace the worn ones",
                               wearing({{kDressShoe, 1}}),
                               [](ModelLayer& m) { return m.changeModelShoe(4, true); },
                               true,
                               wearing({{kDressShoe, 4}}),
                               {"shoel", "shoer"},
                               {}},
                    ChangeCase{"picking the worn necklace empties its slot",
                               wearing({{kDressNecklace, 1}}),
                               [](ModelLayer& m) { return m.changeModelNecklace(1, true); },
                               false,
                               wearing({}),
                               {},
                               {"necklace"}},
                    ChangeCase{"a bag shows the slots its pictures cover",
                               wearing({}),
                               [](ModelLayer& m) { return m.changeModelBag(0, true); },
                               true,
                               wearing({{kDressBag, 0}}),
                               {"bag01", "bag02", "bag03"},
                               {"bag04", "bag06"}},
                    ChangeCase{"picking the worn bag takes it off",
                               wearing({{kDressBag, 0}}),
                               [](ModelLayer& m) { return m.changeModelBag(0, true); },
                               false,
                               wearing({}),
                               {},
                               {"bag01", "bag02", "bag03"}},
                    ChangeCase{"bracelets and earrings go on",
                               wearing({}),
                               [](ModelLayer& m) {
                                   // The && skips the earrings if the bracelet is not put on; the
                                   // outfit and slot checks then fail as well, so the case cannot
                                   // pass with half of the change.
                                   return m.changeModelBracelet(0, true) && m.changeModelEarrings(2, true);
                               },
                               true,
                               wearing({{kDressBracelet, 0}, {kDressEarrings, 2}}),
                               {"bracelet01", "bracelet", "front/earringl", "front/earringr"},
                               {}},
                    ChangeCase{"a new hair draws the worn tiara again",
                               wearing({{kDressTiara, 2}}),
                               [](ModelLayer& m) { return m.changeModelHair(5, true); },
                               true,
                               wearing({{kDressHair, 5}, {kDressTiara, 2}}),
                               {"front/tire", "back/tire01", "front/hair/301"},
                               {"front/hair/1001"}},
                    ChangeCase{"a new hair keeps the tiara off when none is worn",
                               wearing({}),
                               [](ModelLayer& m) { return m.changeModelHair(5, true); },
                               true,
                               wearing({{kDressHair, 5}}),
                               {},
                               {"front/tire", "back/tire01"}}));

// ---- Hair skins

TEST_F(ModelLayerTest, HairSlotNamesCarryTheSkinsNumber) {
    struct Case {
        int hair;
        const char* skin;
        std::vector<const char*> slots;
    };
    // A slot name is the skin's number without leading zeros, followed by a fixed part. Skin
    // hair001 gives 1 + "01" = 101 and 1 + "0102" = 10102; skin hair010 gives 1001 and 100102. The
    // skin number is not the hair entry: entry 0 wears hair010 and entry 39 wears hair011.
    const Case cases[] = {
        {1, "hair001", {"front/hair/101", "front/hair/10102", "back/hair/10101"}},
        {0, "hair010", {"front/hair/1001", "front/hair/100102", "back/hair/100101"}},
        {39, "hair011", {"front/hair/1101", "front/hair/110102", "back/hair/110101"}},
    };
    // One girl goes through all the cases, so each change also has to clear the skin before it.
    // Hair 1 comes first because she already starts with hair 0.
    ASSERT_TRUE(stage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(_model->changeModelHair(c.hair, false));
        for (const char* slot : c.slots) EXPECT_TRUE(shown(slot)) << slot;
        // A change without animation is recorded like an animated one.
        EXPECT_EQ(_model->getTagWithSelectDress("hair"), c.hair);
    }
    // After the last case, hair 39, nothing may be left of the two skins before it; one slot of
    // each is checked.
    EXPECT_FALSE(shown("front/hair/101"));
    EXPECT_FALSE(shown("back/hair/100101"));
}

// ---- Change particles

TEST_F(ModelLayerTest, AnimatedPicksRestartTheirCategorysParticlesOnly) {
    ASSERT_TRUE(stage());
    // No null check, unlike quietParticles(): these tests use the stage layout, which must have
    // the eight particles.
    const auto stopAll = [this] {
        for (const char* name : kChangeParticles) _layout->getSubParticle(name)->stopSystem();
    };
    const auto active = [this](const char* name) { return _layout->getSubParticle(name)->isActive(); };
    // Clears coat and pants so that the coat picked next has to bring pants 0 along. The dress
    // starts its own particles here, hence the stop that follows.
    _model->changeModelDress(0, true);  // coat and pants off
    stopAll();
    _model->changeModelCoat(1, true);
    EXPECT_TRUE(active("changeCoat"));
    EXPECT_FALSE(active("changePants"));  // the pants that came along went on silently
    EXPECT_FALSE(active("changeDress01"));

    stopAll();
    _model->changeModelDress(2, true);
    // A dress has three particles, and one pick must start them together.
    for (const char* name : {"changeDress01", "changeDress02", "changeDress03"})
        EXPECT_TRUE(active(name)) << name;
    stopAll();
    _model->changeModelCloth(0, false, true);
    _model->changeModelBag(1, false);
    // Covers both silent calls at once: neither the cloth nor the bag may have started a particle
    // since the stop.
    for (const char* name : kChangeParticles) EXPECT_FALSE(active(name)) << name << " after a silent change";
    _model->changeModelTiara(0, true);
    // The tiara has no particle of its own in the list and uses the hair's.
    EXPECT_TRUE(active("changeHair"));
    // Shoe 0 comes from the initial outfit and no change above touched it, so picking entry 0
    // again takes it off. The particle checked next has been stopped since the last stopAll().
    _model->changeModelShoe(0, true);  // worn: off, without an effect
    EXPECT_FALSE(active("changeSocks"));
}

// ---- Queries

TEST_F(ModelLayerTest, WornItemsAndDropPointsByCategoryName) {
    Outfit outfit = wearing({{kDressGlasses, 4}, {kDressBag, 1}});
    saveOutfit(outfit);
    ASSERT_TRUE(stage());
    EXPECT_EQ(_model->getTagWithSelectDress("glasses"), 4);
    EXPECT_EQ(_model->getTagWithSelectDress("bag"), 1);
    // A name that is no category gives -1, the same answer as a category with nothing worn.
    EXPECT_EQ(_model->getTagWithSelectDress("hat"), -1);

    struct Case {
        const char* category;
        KQSkeletonAnimation* skeleton;
        const char* slot;  // null: the bone "mouth"
    };
    const Case cases[] = {
        {"hair", body(), nullptr},        {"earrings", body(), nullptr},    {"coat", body(), "body01"},
        {"cloth", body(), "body01"},      {"pants", body(), "trousersr"},   {"dress", body(), "coat01"},
        {"bag", body(), "coat01"},        {"bracelet", body(), "coat01"},   {"socks", body(), "shoer"},
        {"shoe", body(), "shoer"},        {"necklace", body(), "necklace"}, {"tiara", frontHair(), "tire"},
        {"glasses", frontHair(), "tire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // The expected point is asked from the skeleton itself, and no frame runs between the two
        // reads, so the pose is the same and exact equality holds.
        const engine::Vec2 expected =
            c.slot ? c.skeleton->getSlotWorldPosition(c.slot) : c.skeleton->getBoneWorldPosition("mouth");
        EXPECT_EQ(_model->getSlotWorldPosWithSelectUIFirstNameKey(c.category), expected);
    }
    // Guards the tiara and glasses cases: if both skeletons gave the same point for "tire", those
    // cases could not tell which one was asked.
    EXPECT_NE(frontHair()->getSlotWorldPosition("tire"), body()->getSlotWorldPosition("tire"));
    // An unknown name falls back to the middle of the 768 by 1363 stage, that is (384, 681.5). The
    // 2.0f keeps the half that integer division would drop.
    EXPECT_EQ(_model->getSlotWorldPosWithSelectUIFirstNameKey("hat"), engine::Vec2(384, 1363 / 2.0f));
}

// ---- Pixels

TEST_F(ModelLayerTest, RepaintedAndReplacedSlotsShowTheItemPictures) {
    saveOutfit(wearing({{kDressDress, 0}, {kDressShoe, 2}}));
    ASSERT_TRUE(stage());
    // Needed before any pixel is read: idle would move the slots between finding their middle and
    // drawing, and sparks would cover them.
    holdStill();
    // Dress entry 0 is item 044; the shoe is replaced by the whole picture of item 003.
    expectColorNear(pixelAt(slotMiddle("coat01")),
                    pictureMiddle("game/05_dressUp/10_dress/dress/cloth044_coat01.png"),
                    "coat01 with dress 044");
    expectColorNear(pixelAt(slotMiddle("shoer")),
                    pictureMiddle("game/05_dressUp/12_shoe/shoe/shoer/cloth003_shoer.png"),
                    "shoer with shoe 003");

    // Dress entries follow the item numbers from 044 on, so entry 39 is item 44 + 39 = 083, the
    // picture compared below.
    _model->changeModelDress(39, true);
    // The animated pick has started the dress particles again. The skeletons need no second
    // holdStill(), as their time scale is still 0.
    quietParticles();
    expectColorNear(pixelAt(slotMiddle("coat01")),
                    pictureMiddle("game/05_dressUp/10_dress/dress/cloth083_coat01.png"),
                    "coat01 with dress 083");
    EXPECT_TRUE(logged("is dress success : 1"));
}

TEST_F(ModelLayerTest, APictureTheSkeletonRefusesLeavesTheOldPixels) {
    ASSERT_TRUE(stage());
    holdStill();
    // A new archive wears coat 0, which is item 001. Checking this first makes sure that the later
    // comparison is against the coat's picture and not against something lying over it.
    const engine::Color4B before = pixelAt(slotMiddle("body01"));
    expectColorNear(before, pictureMiddle("game/05_dressUp/08_coat/coat/cloth001_body01.png"),
                    "body01 with coat 001");

    // A picture of the wrong size where coat 002's "body01" picture is looked for.
    engine::FileUtils& files = engine::FileUtils::instance();
    // The writable folder is to be searched ahead of the sample pack, so a file stored there under
    // the same relative path takes the place of the pack's picture.
    files.addSearchPath(writablePath(), true);
    const std::string folder = writablePath() + "game/05_dressUp/08_coat/coat";
    ASSERT_TRUE(files.createDirectory(folder));
    // The picture of another slot of the same coat serves as the unsuitable one, as its size
    // differs from that of "body01".
    engine::RefPtr<engine::Image> wrong = readPicture("game/05_dressUp/08_coat/coat/cloth002_armls.png");
    ASSERT_TRUE(wrong && wrong->saveToFile(folder + "/cloth002_body01.png", false));
    // Dressing the girl has logged lines already; they are dropped so that the line looked for
    // below can come only from the next change.
    engine::Log::clearCaptured();

    // The coat still counts as put on: the result tells that the entry is worn, not that each of
    // its pictures was accepted.
    EXPECT_TRUE(_model->changeModelCoat(1, true));
    quietParticles();
    EXPECT_TRUE(logged("is dress success : 0"));
    EXPECT_TRUE(shown("body01"));
    // The refused slot stays visible with coat 001's pixels instead of going blank.
    expectColorNear(pixelAt(slotMiddle("body01")), before, "body01 after a refused picture");
    // Only "body01" was replaced in the writable folder, so "armls" still comes from the pack. It
    // must show coat 002, which means that one refused picture does not stop the others from being
    // applied.
    expectColorNear(pixelAt(slotMiddle("armls")),
                    pictureMiddle("game/05_dressUp/08_coat/coat/cloth002_armls.png"), "armls with coat 002");
}

}  // namespace
