// The talk overlay over a scene of the test's own, played by taps as a child plays it: each line's
// speaker, name plate, mood and text, the start delay, the skip button, the hint to go on, closing
// once, the blurred backdrop with the show stages, the narration pictures, and talks whose rows or
// layout nodes are missing.
#include "game/dialogue/PeopleTalkLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Skin.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkConfig.h"
#include "game/dialogue/TalkStagePicture.h"
#include "game/dressup/ModelLayer.h"
#include "game/shell/Common.h"
#include "game/shell/PBase.h"
#include "tests/support/game/GameTest.h"

namespace {

using Color = engine::Color4B;

/// The scene behind the talks: a green field with a red block over its upper left part, whose edge
/// at x = 384 shows whether a picture of it is sharp or blurred.
constexpr const char* kOwnerLayout = "test/talkOwner.json";
constexpr const char* kOwnerLayoutText = R"({"Content": {"Content": {"ObjectData": {
    "ctype": "LayerObjectData", "Name": "owner", "Size": {"X": 768, "Y": 1363}, "Children": [
    {"ctype": "PanelObjectData", "Name": "ownerField", "Size": {"X": 768, "Y": 1363}, "ComboBoxIndex": 1,
     "SingleColor": {"R": 40, "G": 160, "B": 80}, "Children": []},
    {"ctype": "PanelObjectData", "Name": "ownerBlock", "Size": {"X": 384, "Y": 400}, "ComboBoxIndex": 1,
     "Position": {"X": 0, "Y": 900}, "SingleColor": {"R": 220, "G": 40, "B": 40}, "Children": []}]}}}})";
const Color kField(40, 160, 80, 255);
const Color kBlock(220, 40, 40, 255);
/// Points of the scene that no node of the talk layout covers.
const engine::Vec2 kInBlock(200, 1100);
const engine::Vec2 kInField(600, 1000);

/// Colours of the pack's stage pictures where these points fall (see tools/make_talk_pack.py).
const Color kGymWall(214, 236, 250, 255);
const Color kGymTop(40, 50, 90, 255);
const Color kParkSky(170, 220, 250, 255);
const Color kNightSky(30, 30, 80, 255);
const engine::Vec2 kOnStageWall(384, 900);
const engine::Vec2 kOnStageTop(384, 1250);

/// The front talk the scene makes while it builds, and the closed callbacks run so far.
std::string s_frontTalkLevel;
int s_closedCallbacks = 0;

/// The test's scene, a game scene on the scene base: the layout above as its main layout, and like
/// a game scene the front talk of its level made while it builds and started 1 s after its entry
/// transition (found by its tag). It takes the welcome scene's place, so the splash leads into it.
class TalkHostScene : public PBase {
public:
    GameNumber getGameNumber() const override { return kGameWelcome; }

    bool init() override {
        if (!PBase::init()) return false;
        initSceneJson(kOwnerLayout);
        if (!s_frontTalkLevel.empty()) openTalk(s_frontTalkLevel, FrontOrBackTalk::Front, true);
        return true;
    }

    void onEnterTransitionDidFinish() override {
        PBase::onEnterTransitionDidFinish();
        if (auto* talk = PeopleTalkLayer::findOn(this))
            talk->startPeopleTalk(1.0f);
    }

    /// A talk over the scene (over nothing without owner), added as the scenes add theirs, not started.
    PeopleTalkLayer* openTalk(const std::string& level, FrontOrBackTalk side, bool withOwner) {
        PeopleTalkLayer* talk = PeopleTalkLayer::create(withOwner ? sceneJson.get() : nullptr, level, side);
        if (!talk) return nullptr;
        addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
        talk->setPeopleTalkClosedCallBack([] { ++s_closedCallbacks; });
        return talk;
    }

    KQLayerJson* layout() const { return sceneJson.get(); }
};

bool near(const Color& a, const Color& b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// The game launched with the test's scene in the welcome scene's place: the splash leads into it.
class PeopleTalkLayerTest : public gametest::GameTest {
protected:
    PeopleTalkLayerTest() : GameTest(false) {}

    void SetUp() override {
        s_frontTalkLevel.clear();
        s_closedCallbacks = 0;
        GameTest::SetUp();
    }

    void TearDown() override {
        // A test may have taken rows out of the table: the next lookup builds it anew.
        ConfigDataTemplate<PeopleTalkConfig>::Release();
        GameTest::TearDown();
    }

    void beforeLaunch() override {
        engine::FileUtils& files = engine::FileUtils::instance();
        files.addSearchPath(writablePath(), true);
        files.createDirectory(writablePath() + "test");
        ASSERT_TRUE(files.writeStringToFile(kOwnerLayoutText, writablePath() + kOwnerLayout));
        PLoader::unregisterLoader(kGameWelcome);
        registerScene(kGameWelcome, &PBase::createSceneNode<TalkHostScene>);
    }

    /// Launches into the test's scene, with the front talk of level when one is given.
    bool enterScene(const std::string& frontTalkLevel = "") {
        s_frontTalkLevel = frontTalkLevel;
        launch();
        return !HasFatalFailure() && runUntilScene(kGameWelcome);
    }

    static TalkHostScene* host() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<TalkHostScene*>(child)) return found;
        return nullptr;
    }

    /// The talk among the scene's children, by its tag; null once it has removed itself.
    static PeopleTalkLayer* talk() {
        return PeopleTalkLayer::findOn(host());
    }

    /// A talk opened over the running scene as a game opens its back talk, started at once.
    PeopleTalkLayer* openTalk(const std::string& level, FrontOrBackTalk side, bool withOwner = true) {
        PeopleTalkLayer* opened = host() ? host()->openTalk(level, side, withOwner) : nullptr;
        if (!opened) {
            ADD_FAILURE() << "no talk " << level << " opens " << (host() ? "" : "(no scene)");
            return nullptr;
        }
        opened->startPeopleTalk(0);
        runFrames(1);
        return opened;
    }

    static const PeopleTalkConfig& row(const PeopleTalkLayer& shown, int line) {
        const std::string side = shown.getSide() == FrontOrBackTalk::Front ? "front" : "back";
        static const PeopleTalkConfig none;
        const PeopleTalkConfig* found = ConfigDataTemplate<PeopleTalkConfig>::find(
            PeopleTalkConfig::talkKey(shown.getLevelString(), side, line));
        return found ? *found : none;
    }

    static std::string text(const std::string& label) {
        auto* found = dynamic_cast<engine::Label*>(findNode(label));
        return found ? found->getString() : "(no label " + label + ")";
    }

    static std::string skinOf(KQSkeletonAnimation* skeleton) {
        const engine::skeleton::Skin* skin = skeleton->getSkeleton()->getSkin();
        return skin ? skin->getName() : "";
    }

    static KQSkeletonAnimation* speaker(int number) {
        return dynamic_cast<KQSkeletonAnimation*>(findNode("modle00" + std::to_string(number)));
    }

    /// What a line shows, right after it came: who stands there, which boxes and plates, the name,
    /// the text and the mood being played.
    void expectLineShown(const PeopleTalkLayer& shown, int line) {
        const PeopleTalkConfig& r = row(shown, line);
        const std::string where = shown.getLevelString() + " line " + std::to_string(line);
        ASSERT_EQ(shown.getCurrentLine(), line) << where;
        ASSERT_NE(r.speaker, 0) << where << " is not in the table";
        ModelLayer* girl = shown.talkModel();
        ASSERT_NE(girl, nullptr);
        EXPECT_EQ(girl->isVisible(), r.speaker == 1) << where << ": the girl";
        EXPECT_EQ(isShown("talk001"), r.speaker == 1) << where << ": the girl's box";
        for (int number = 2; number <= 5; ++number)
            EXPECT_EQ(isShown("modle00" + std::to_string(number)), number == r.speaker)
                << where << ": speaker " << number;
        const bool named = r.speaker == 6 && !r.speakerName.empty();
        const bool narration = r.speaker == 6 && r.speakerName.empty();
        EXPECT_EQ(isShown("talk002"), (r.speaker >= 2 && r.speaker <= 5) || named) << where << ": talk002";
        EXPECT_EQ(isShown("talk003"), narration) << where << ": the narration box";
        if (r.speaker == 1) {
            EXPECT_EQ(text("talkLabel001"), r.text) << where;
            EXPECT_EQ(text("modelName001"), Common::getMessageText("model001:name")) << where;
            EXPECT_EQ(girl->getModelSkeleton()->getPlayingAnimationName(0), r.mood) << where;
        } else if (r.speaker <= 5) {
            EXPECT_TRUE(isShown("talk002NameShort")) << where;
            EXPECT_FALSE(isShown("talk002NameLong")) << where;
            EXPECT_EQ(text("modelNameShort"), r.speakerName) << where;
            EXPECT_EQ(text("talkLabel002"), r.text) << where;
            EXPECT_EQ(speaker(r.speaker)->getPlayingAnimationName(0), r.mood) << where;
            EXPECT_EQ(skinOf(speaker(r.speaker)), r.skinOrPicture) << where;
        } else if (named) {
            EXPECT_TRUE(isShown("talk002NameLong")) << where;
            EXPECT_FALSE(isShown("talk002NameShort")) << where;
            EXPECT_EQ(text("modelNameLong"), r.speakerName) << where;
            EXPECT_EQ(text("talkLabel002"), r.text) << where;
        } else {
            EXPECT_EQ(text("talkLabel003"), r.text) << where;
        }
        char spoke[32];
        std::snprintf(spoke, sizeof spoke, "model %02i speak", r.speaker);
        EXPECT_TRUE(logged(spoke)) << where;
    }

    /// The overlay's colour at a point of the frame, with the point named on failure.
    void expectPixel(engine::Vec2 at, const Color& expected, const std::string& what) {
        const Color found = pixelAt(at);
        EXPECT_TRUE(near(found, expected)) << what << " at (" << at.x << ", " << at.y
                                           << "): " << describe(found) << ", not " << describe(expected);
    }
};

// ---- lines

class PeopleTalkGroupTest : public PeopleTalkLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PeopleTalkGroupTest, AFrontTalkPlaysLineByLineByTapsAndClosesOnTheTapAfterItsLast) {
    ASSERT_TRUE(enterScene(GetParam()));
    PeopleTalkLayer* shown = talk();
    ASSERT_NE(shown, nullptr);
    const int lines = row(*shown, 0).lineCount;
    ASSERT_GT(lines, 0);
    EXPECT_EQ(shown->getLineCount(), lines);

    // Built: nobody and no box shows; the start comes 1 s after the scene has entered.
    EXPECT_EQ(shown->getCurrentLine(), 0);
    for (const char* hidden : {"talk001", "talk002", "talk003", "modle001", "modle002", "modle005"})
        EXPECT_FALSE(isShown(hidden)) << hidden << " before the first line";
    runFor(0.9);
    EXPECT_EQ(shown->getCurrentLine(), 0);
    runFor(0.2);
    expectLineShown(*shown, 1);

    for (int line = 2; line <= lines; ++line) {
        ASSERT_TRUE(tap("touchLayer"));
        expectLineShown(*shown, line);
    }
    EXPECT_EQ(s_closedCallbacks, 0);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_TRUE(shown->isClosing());
    EXPECT_EQ(shown->getCurrentLine(), lines + 1);
    runFor(0.35);
    EXPECT_EQ(s_closedCallbacks, 1);
    EXPECT_FALSE(shown->isVisible());
    runFor(1.1);
    EXPECT_EQ(talk(), nullptr) << "the talk is still in the scene after it closed";
    EXPECT_EQ(s_closedCallbacks, 1);
}

// 1-1 is a talk of one line; 5-1 and 6-1 hold narration, a named role, the girl and the other
// characters in several skins (6-1 two of them, Mia and Amy).
INSTANTIATE_TEST_SUITE_P(Groups, PeopleTalkGroupTest, ::testing::Values("1-1", "5-1", "6-1"));

TEST_F(PeopleTalkLayerTest,
       SpeakersIdleAfterTheirMoodAndTheGirlStandsWhereHerPlaceholderStoodWithHerOwnName) {
    ASSERT_TRUE(enterScene());
    PeopleTalkLayer* shown = openTalk("5-1", FrontOrBackTalk::Front);
    ASSERT_NE(shown, nullptr);
    auto* placeholder = dynamic_cast<KQSkeletonAnimation*>(node("modle001"));
    ModelLayer* girl = shown->talkModel();
    ASSERT_TRUE(placeholder && girl);
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(girl->getParent(), shown->getTalkLayout());
    EXPECT_EQ(girl->getModelSkeleton()->getPosition(), placeholder->getPosition());
    EXPECT_FLOAT_EQ(girl->getModelSkeleton()->getScaleX(), placeholder->getScaleX());
    EXPECT_FLOAT_EQ(girl->getModelSkeleton()->getScaleY(), placeholder->getScaleY());
    EXPECT_EQ(node("talk001")->getParent(), girl) << "the girl's box goes with her";

    // Line 3 is Leo's (speaker 4), line 4 the girl's.
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_EQ(row(*shown, 3).speaker, 4);
    KQSkeletonAnimation* leo = speaker(4);
    const float mood = leo->getAnimation(row(*shown, 3).mood.c_str())->getDuration();
    runFor(mood + 0.1);
    EXPECT_EQ(leo->getPlayingAnimationName(0), "aniIdle04");

    // The girl's name comes from the message table, whatever her row says.
    ASSERT_EQ(row(*shown, 4).speaker, 1);
    ConfigDataTemplate<PeopleTalkConfig>::mapdata.at("5-1:front:4")->speakerName = "Somebody";
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(text("modelName001"), Common::getMessageText("model001:name"));
    const float girlMood = girl->getModelSkeleton()->getAnimation(row(*shown, 4).mood.c_str())->getDuration();
    runFor(girlMood + 0.1);
    EXPECT_EQ(girl->getModelSkeleton()->getPlayingAnimationName(0), ModelLayer::kIdleAnimation);
}

TEST_F(PeopleTalkLayerTest, ATapDuringTheStartDelayShowsLineOneAndTheDelayedStartTheNext) {
    ASSERT_TRUE(enterScene("5-1"));
    PeopleTalkLayer* shown = talk();
    ASSERT_NE(shown, nullptr);
    runFor(0.3);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(shown->getCurrentLine(), 1);
    runFor(0.8);
    EXPECT_EQ(shown->getCurrentLine(), 2);
}

TEST_F(PeopleTalkLayerTest,
       TwoTapsDuringTheStartDelayOfAOneLineTalkCloseItOnceAndTheDelayedStartDoesNothing) {
    ASSERT_TRUE(enterScene("1-1"));
    PeopleTalkLayer* shown = talk();
    ASSERT_NE(shown, nullptr);
    runFor(0.1);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(shown->getCurrentLine(), 1);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_TRUE(shown->isClosing());
    runFor(2.0);  // past the start delay and the whole closing
    EXPECT_EQ(s_closedCallbacks, 1);
    EXPECT_EQ(talk(), nullptr);
}

TEST_F(PeopleTalkLayerTest, SkipEndsTheTalkOnAnyLineWithOneCallbackAndItsSoundUnlessSwitchedOff) {
    ASSERT_TRUE(enterScene());
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with the skip sound" : "without the skip sound");
        s_closedCallbacks = 0;
        PeopleTalkLayer* shown = openTalk("6-1", FrontOrBackTalk::Front);
        ASSERT_NE(shown, nullptr);
        shown->setPlaySkipButtonSound(sound);
        ASSERT_TRUE(tap("touchLayer"));
        ASSERT_EQ(shown->getCurrentLine(), 2);
        const auto* before = Common::sound.findConParam("Common:002");
        const int soundBefore = before ? before->effectId : 0;

        ASSERT_TRUE(tap("skipButton"));
        EXPECT_TRUE(shown->isClosing());
        const auto* after = Common::sound.findConParam("Common:002");
        EXPECT_EQ(after && after->effectId != soundBefore, sound);
        // Closing takes no more taps, not even on skip.
        tap(touchPoint("touchLayer"));
        tap(touchPoint("skipButton"));
        EXPECT_EQ(shown->getCurrentLine(), 2);
        EXPECT_EQ(s_closedCallbacks, 0) << "the callback waits 0.3 s after the skip";
        runFor(0.3);
        EXPECT_EQ(s_closedCallbacks, 1);
        EXPECT_FALSE(shown->isVisible());
        runFor(1.1);
        EXPECT_EQ(talk(), nullptr);
        EXPECT_EQ(s_closedCallbacks, 1);
    }
}

TEST_F(PeopleTalkLayerTest, TheHintToGoOnFadesInFiveSecondsAfterTheLastTap) {
    ASSERT_TRUE(enterScene("6-1"));
    auto* hint = dynamic_cast<engine::Label*>(node("goOnButton"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), Common::getMessageText("talkClick:tips"));
    EXPECT_EQ(hint->getLocalZOrder(), 1000);
    runFor(4.9);
    EXPECT_EQ(hint->getOpacity(), 0);
    runFor(0.7);
    EXPECT_EQ(hint->getOpacity(), 255);

    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(hint->getOpacity(), 0) << "a tap hides the hint at once";
    runFor(4.8);
    EXPECT_EQ(hint->getOpacity(), 0);
    runFor(0.25);
    EXPECT_GT(hint->getOpacity(), 0);
    EXPECT_LT(hint->getOpacity(), 255);
    runFor(0.5);
    EXPECT_EQ(hint->getOpacity(), 255);
}

TEST_F(PeopleTalkLayerTest, TheSkipButtonSitsNearTheTopRightCornerWithItsCaption) {
    ASSERT_TRUE(enterScene());
    ASSERT_NE(openTalk("5-1", FrontOrBackTalk::Front), nullptr);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 expected(director->getWinSize().width - 90,
                                director->getVisibleOrigin().y + director->getVisibleSize().height - 60);
    EXPECT_EQ(node("skipButton")->getPosition(), expected);
    EXPECT_EQ(text("skip"), Common::getMessageText("talkSkip:skip"));
}

// ---- rows and nodes that are missing

TEST_F(PeopleTalkLayerTest, ATalkWithoutRowsClosesAtItsStartAndALineWithoutARowIsLeftOut) {
    ASSERT_TRUE(enterScene());
    PeopleTalkLayer* empty = openTalk("9-9", FrontOrBackTalk::Front);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getLineCount(), 0);
    EXPECT_TRUE(logged("no talk 9-9:front"));
    EXPECT_TRUE(empty->isClosing());
    runFor(1.5);
    EXPECT_EQ(s_closedCallbacks, 1);
    EXPECT_EQ(talk(), nullptr);

    PeopleTalkConfig::InitData();
    ConfigDataTemplate<PeopleTalkConfig>::mapdata.erase("5-1:front:2");
    PeopleTalkLayer* shown = openTalk("5-1", FrontOrBackTalk::Front);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_TRUE(logged("no talk line 5-1:front:2"));
    expectLineShown(*shown, 3);
}

TEST_F(PeopleTalkLayerTest, ATalkLayoutWithoutItsNodesStillPlaysItsLinesAndCloses) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.createDirectory(writablePath() + "game/json");
    ASSERT_TRUE(files.writeStringToFile(R"({"Content": {"Content": {"ObjectData": {
        "ctype": "LayerObjectData", "Name": "talk", "Size": {"X": 768, "Y": 1363}, "Children": [
        {"ctype": "LayerObjectData", "Name": "touchLayer", "Size": {"X": 768, "Y": 1363}, "Children": []}]}}}})",
                                        writablePath() + PeopleTalkLayer::kTalkLayoutFile));
    ASSERT_TRUE(enterScene("5-1"));
    EXPECT_TRUE(logged("has no talk002NameLong"));
    EXPECT_TRUE(logged("has no modle003"));
    PeopleTalkLayer* shown = talk();
    ASSERT_NE(shown, nullptr);
    runFor(1.1);
    for (int line = 2; line <= 5; ++line) ASSERT_TRUE(tap("touchLayer"));
    EXPECT_TRUE(shown->isClosing());
    runFor(1.5);
    EXPECT_EQ(s_closedCallbacks, 1);
}

// ---- backdrop and pictures

TEST(TalkStagePictureTest, FrontTalksOfShowLevelsHaveTheirStagesAndNothingElseHasOne) {
    struct Case {
        const char* level;
        const char* stage;
        const char* top;
    };
    const Case listed[] = {
        {"1-3", "game/09_showSchool/showSchool.png", "game/09_showSchool/showSchoo_s.png"},
        {"2-1", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"2-2", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"2-3", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"3-1", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"3-2", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"3-3", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"4-2", "game/07_showPark/showPark.png", nullptr},
        {"4-3", "game/07_showPark/showPark.png", nullptr},
        {"6-1", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"7-1", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"7-2", "game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"},
        {"7-3", "game/08_showGame/showGame.png", nullptr},
    };
    for (const Case& c : listed) {
        const TalkStagePicture* front = findTalkStagePicture(c.level, FrontOrBackTalk::Front);
        ASSERT_NE(front, nullptr) << c.level;
        EXPECT_STREQ(front->stage, c.stage) << c.level;
        EXPECT_STREQ(front->top, c.top) << c.level;
        EXPECT_EQ(findTalkStagePicture(c.level, FrontOrBackTalk::Back), nullptr) << c.level << " back";
    }
    for (const char* level :
         {"0-0", "1-1", "1-2", "4-1", "5-1", "5-2", "5-3", "6-2", "6-3", "8-1", "8-3", ""})
        EXPECT_EQ(findTalkStagePicture(level, FrontOrBackTalk::Front), nullptr) << level;
}

TEST_F(PeopleTalkLayerTest, TheBackdropIsABlurredStillOfTheSceneAsItWasWhenTheTalkWasMade) {
    ASSERT_TRUE(enterScene());
    KQLayerJson* scene = host()->layout();
    const engine::Vec2 home = scene->getPosition();
    const size_t children = scene->getChildrenCount();
    // The back talk of a show level shows the scene itself, not the stage.
    PeopleTalkLayer* shown = openTalk("2-1", FrontOrBackTalk::Back);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getBackdrop(), nullptr);
    EXPECT_EQ(scene->getPosition(), home);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(shown->getStagePicture(), nullptr);

    // The scene's colours away from the edge, and across the edge a blend on both sides.
    expectPixel(kInBlock, kBlock, "the block behind the talk");
    expectPixel(kInField, kField, "the field behind the talk");
    for (const float x : {382.0f, 385.0f}) {
        const Color edge = pixelAt(engine::Vec2(x, 1100));
        EXPECT_GT(edge.r, kField.r + 30) << "x " << x << ": " << describe(edge);
        EXPECT_LT(edge.r, kBlock.r - 30) << "x " << x << ": " << describe(edge);
    }
    // Later changes behind the talk do not show.
    node("ownerBlock")->setVisible(false);
    runFrames(1);
    expectPixel(kInBlock, kBlock, "the block, hidden after the talk was made");
}

TEST_F(PeopleTalkLayerTest, FrontTalksOfShowLevelsShowTheirStageBlurredAndOthersTheScene) {
    ASSERT_TRUE(enterScene());
    struct Case {
        const char* level;
        engine::Vec2 first;
        Color atFirst;
        engine::Vec2 second;
        Color atSecond;
    };
    // 2-1: the gym with its lights hanging in the transparent top band; 4-2: the park, no top
    // picture; 5-2 has no stage: the scene itself.
    for (const Case& c : {Case{"2-1", kOnStageWall, kGymWall, kOnStageTop, kGymTop},
                          Case{"4-2", kOnStageWall, kParkSky, kOnStageTop, kParkSky},
                          Case{"5-2", kInField, kField, kInBlock, kBlock}}) {
        SCOPED_TRACE(c.level);
        const size_t children = host()->layout()->getChildrenCount();
        PeopleTalkLayer* shown = openTalk(c.level, FrontOrBackTalk::Front);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getStagePicture(), nullptr) << "the stage stays only for the capture";
        EXPECT_EQ(host()->layout()->getChildrenCount(), children);
        expectPixel(c.first, c.atFirst, "the backdrop");
        expectPixel(c.second, c.atSecond, "the backdrop");
        shown->removeFromParent();
    }
}

TEST_F(PeopleTalkLayerTest, NarrationLinesWithAPictureShowItOverTheBackdropUntilTheNextLine) {
    ASSERT_TRUE(enterScene());
    PeopleTalkLayer* shown = openTalk("8-3", FrontOrBackTalk::Back);
    ASSERT_NE(shown, nullptr);
    while (shown->getCurrentLine() < 11) ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(shown->getTalkPicture(), nullptr);
    expectPixel(kInBlock, kBlock, "line 11");
    for (int line = 12; line <= 15; ++line) {
        ASSERT_TRUE(tap("touchLayer"));
        ASSERT_EQ(shown->getCurrentLine(), line);
        expectLineShown(*shown, line);
        ASSERT_NE(shown->getTalkPicture(), nullptr) << "line " << line;
        EXPECT_EQ(shown->getTalkPicture()->getParent(), shown->getBackdrop());
        EXPECT_EQ(shown->getTalkPicture()->getSpriteFileName(), "game/14_UI/peopleTalkCg/cg001.png");
        expectPixel(kInBlock, kNightSky, "the picture of line " + std::to_string(line));
    }
    ASSERT_TRUE(tap("touchLayer"));
    runFor(0.35);
    EXPECT_FALSE(shown->isVisible());
    expectPixel(kInBlock, kBlock, "the scene once the talk has closed");
}

TEST_F(PeopleTalkLayerTest, WithoutASceneBehindAPictureLineLaysItsPictureUnderTheTalkLayout) {
    ASSERT_TRUE(enterScene());
    PeopleTalkLayer* shown = openTalk("8-3", FrontOrBackTalk::Back, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getBackdrop(), nullptr);
    while (shown->getCurrentLine() < 12) ASSERT_TRUE(tap("touchLayer"));
    engine::WeakPtr<KQSprite> picture = shown->getTalkPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getParent(), shown);
    EXPECT_EQ(picture->getLocalZOrder(), -1);
    expectPixel(kInBlock, kNightSky, "the picture over the scene");
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_FALSE(picture && picture->getParent()) << "the picture goes with the next line";
}

}  // namespace
