// The game's helpers: rules as tables, and the node helpers on nodes of the running game played
// through touches and the virtual clock.
#include "game/shell/TQUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "tests/support/FramePixels.h"
#include "tests/support/game/GameTest.h"

namespace {

using gametest::GameTest;

// Checks the helpers in two ways: pure rules as tables without a game, and node helpers on nodes
// added to the running splash scene. The node tests start an effect, move the virtual clock to
// just before and just after a moment that matters, and read scale, position, opacity or parent.
// Expected values are worked out from each effect's durations and factors, so a change of timing
// in a helper shows up here. Pictures the tests need are written as PNG files into the writable
// folder first, and some refusals are recognised by their log text.
TEST(TQUtilsRulesTest, WeekDaysRunFromMondayOneToSundaySeven) {
    // The rows include a leap day, the leap century year 2000, and 1 March 2100, which follows a
    // February of 28 days because 2100 is not a leap year.
    const struct {
        unsigned year, month, day;
        int weekDay;
    } dates[] = {{2018, 1, 1, 1}, {2000, 1, 1, 6},   {2024, 2, 29, 4}, {2023, 10, 1, 7},
                 {2024, 6, 1, 6}, {1999, 12, 31, 5}, {2100, 3, 1, 1}};
    for (const auto& d : dates)
        EXPECT_EQ(TQUtils::weekDay(d.year, d.month, d.day), d.weekDay)
            << d.year << "-" << d.month << "-" << d.day;
}

TEST(TQUtilsRulesTest, SubStringsIncludeBothEndsAndStopAtTheText) {
    // Both indexes are inclusive, so 4 to 5 of "abcdefgh" is "ef". An end past the text is cut
    // back to it, while a negative start or a start after the end gives an empty string.
    const struct {
        const char* text;
        int from, to;
        const char* part;
    } cases[] = {{"abcdefgh", 4, 5, "ef"}, {"abc", 1, 10, "bc"},       {"abc", 2, 1, ""}, {"abc", -1, 2, ""},
                 {"", 0, 3, ""},           {"20240601", 0, 3, "2024"}, {"abc", 2, 2, "c"}};
    for (const auto& c : cases) EXPECT_EQ(TQUtils::getSubString(c.text, c.from, c.to), c.part) << c.text;
}

/// The helpers on the booted game (the splash scene is running).
/// The helpers on nodes added to the splash scene, which stays (no welcome scene follows).
class TQUtilsTest : public GameTest {
protected:
    void beforeLaunch() override { PLoader::unregisterLoader(kGameWelcome); }

    engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    /// A framework sprite of a width x height picture written into the writable folder.
    KQSprite* spriteOf(const std::string& name, int width, int height,
                       const std::vector<engine::Color4B>& pixels) {
        // Lets the sprite be created from the bare file name, although the file lies in the
        // writable folder.
        engine::FileUtils::instance().addSearchPath(writablePath());
        EXPECT_TRUE(enginetest::writeTestPng(writablePath() + name, width, height, pixels));
        // May be null if the picture could not be loaded, so callers test the result before using
        // it.
        return KQSprite::create(name.c_str(), true);
    }

    /// A 40-point breathing button at (384, 600) of the saved scale, counting its callbacks in calls.
    KQSprite* breathingButton(float scale, int& calls) {
        // The 1600 pixels are 40 x 40, all opaque white.
        KQSprite* button =
            spriteOf("button.png", 40, 40, std::vector<engine::Color4B>(1600, engine::Color4B::WHITE));
        if (!button) return nullptr;
        button->setPosition(384, 600);
        button->setScale(scale);
        // Comes after the position and scale are set, so that the saved properties hold these
        // values and not the defaults.
        button->saveCurrentProperties();
        scene()->addChild(button);
        // The callback keeps a reference to the caller's counter, which must live as long as the
        // button can still call back.
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(button, [&calls] { ++calls; });
        runFrames(1);
        return button;
    }
};

TEST_F(TQUtilsTest, ShuffledRangesHoldEveryValueOnceAndAnEmptyRangeIsRefused) {
    std::set<std::vector<int>> orders;
    // Five values have 120 orders, so six shuffles that all come out alike would be very unlikely.
    for (int i = 0; i < 6; ++i) {
        std::vector<int> values = TQUtils::getShuffleIntVector(1, 5);
        orders.insert(values);
        // Sorted only after the order has been stored; sorting first would make all entries of the
        // set equal.
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5}));
    }
    EXPECT_GT(orders.size(), 1u);
    // Equal bounds count as an empty range too: 3 to 3 gives no values, not the single value 3.
    EXPECT_TRUE(TQUtils::getShuffleIntVector(3, 3).empty());
    EXPECT_TRUE(TQUtils::getShuffleIntVector(5, 1).empty());
    EXPECT_TRUE(logged("传值错误！"));
}

TEST_F(TQUtilsTest, NumberListsAreSavedInThreeDigits) {
    TQUtils::savedUserDefaultStringByIntVector("someList", {1, 12}, "!");
    EXPECT_EQ(store().getStringForKey("someList"), "001!012!");
    EXPECT_EQ(TQUtils::getIntVertorByString(store().getStringForKey("someList"), "!"),
              (std::vector<int>{1, 12}));
    // An empty text reads as one 0, so a caller cannot tell it from a saved list holding just 0.
    EXPECT_EQ(TQUtils::getIntVertorByString("", "!"), std::vector<int>{0});
    EXPECT_EQ(TQUtils::getIntVertorByString("4,5", ","), (std::vector<int>{4, 5}));
}

TEST_F(TQUtilsTest, TheWeekDayDifferenceCountsFromToday) {
    // The virtual clock starts on Saturday 1 June 2024; Sunday counts as 0.
    EXPECT_EQ(TQUtils::getWeekDayDifferWithSystemYMD(6), 0);
    EXPECT_EQ(TQUtils::getWeekDayDifferWithSystemYMD(7), 1);
    // The difference stays within the current week: from Saturday, Monday is 1 - 6 = -5 and not 2
    // days ahead.
    EXPECT_EQ(TQUtils::getWeekDayDifferWithSystemYMD(1), -5);
    // Numbers outside 1 to 7 give -1.
    EXPECT_EQ(TQUtils::getWeekDayDifferWithSystemYMD(0), -1);
    EXPECT_EQ(TQUtils::getWeekDayDifferWithSystemYMD(8), -1);
}

TEST_F(TQUtilsTest, ANodeMovedToAnotherParentKeepsItsPlaceOnScreenAndItsActions) {
    // The two parents differ in position, rotation and scale, so simply keeping the node's local
    // values would move it on screen.
    engine::Node* oldParent = engine::Node::create();
    oldParent->setPosition(100, 50);
    oldParent->setScale(2);
    oldParent->setRotation(30);
    engine::Node* newParent = engine::Node::create();
    newParent->setPosition(-20, 10);
    newParent->setRotation(10);
    scene()->addChild(oldParent);
    scene()->addChild(newParent);
    engine::Node* node = engine::Node::create();
    node->setPosition(10, 20);
    oldParent->addChild(node, 7);
    // Started before the move, to show that changing parents does not stop a running action.
    node->runAction(engine::RotateBy::create(10, 90));

    // Has to be taken while the node is still under its old parent.
    const engine::Vec2 world = oldParent->convertToWorldSpace(node->getPosition());
    TQUtils::reorderNodeToOtherParent(node, newParent);
    EXPECT_EQ(node->getParent(), newParent);
    EXPECT_EQ(node->getLocalZOrder(), 7);
    const engine::Vec2 now = newParent->convertToWorldSpace(node->getPosition());
    EXPECT_NEAR(now.x, world.x, 1e-3);
    EXPECT_NEAR(now.y, world.y, 1e-3);
    // The node had scale 1 under a parent of scale 2. The new parent has scale 1, so the node must
    // carry the 2 itself.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    // The old parent's 30 degrees less the new parent's 10 leave 20 for the node.
    EXPECT_FLOAT_EQ(node->getRotation(), 20);
    runFor(1.0);
    // The action turns 90 degrees in 10 seconds, so one second adds 9 to the 20. The tolerance
    // covers about one frame of turning.
    EXPECT_NEAR(node->getRotation(), 29, 0.2);

    // With either argument null the call changes nothing, and the node stays where it is.
    TQUtils::reorderNodeToOtherParent(nullptr, newParent);
    TQUtils::reorderNodeToOtherParent(node, nullptr);
    EXPECT_EQ(node->getParent(), newParent);
}

TEST_F(TQUtilsTest, TheBreathingButtonSquashesWhilePressedAndCallsBackAfterItsBounce) {
    int calls = 0;
    KQSprite* button = breathingButton(0.5f, calls);
    ASSERT_TRUE(button);

    driver().input().touchBegan(GameDriver::kTouchId, engine::Vec2(384, 600));
    runFor(0.1);
    // The press widens the button to 1.1 times its saved scale and flattens it to 0.8 times: 0.5
    // becomes 0.55 by 0.4.
    EXPECT_NEAR(button->getScaleX(), 0.55f, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 0.4f, 1e-4);
    // A drag never moves it.
    driver().input().touchMoved(GameDriver::kTouchId, engine::Vec2(386, 601));
    runFrames(1);
    EXPECT_EQ(button->getPosition(), engine::Vec2(384, 600));

    driver().input().touchEnded(GameDriver::kTouchId, engine::Vec2(386, 601));
    // The bounce scales by 1.2, 1, 1.12, 1, 1.05 and 1 of the saved 0.5, with 0.1 seconds for each
    // step.
    const float bounce[] = {0.6f, 0.5f, 0.56f, 0.5f, 0.525f, 0.5f};
    for (float scale : bounce) {
        // Tested before every step, so a callback that comes before the bounce is over fails here.
        EXPECT_EQ(calls, 0);
        runFor(0.1);
        EXPECT_NEAR(button->getScaleX(), scale, 1e-3);
        EXPECT_NEAR(button->getScaleY(), scale, 1e-3);
    }
    // Leaves a frame for the callback that follows the last step.
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TQUtilsTest, APressThatSlidesOffTheButtonStillBouncesAndCallsBack) {
    int calls = 0;
    ASSERT_TRUE(breathingButton(1.0f, calls));
    driver().input().touchBegan(GameDriver::kTouchId, engine::Vec2(384, 600));
    runFrames(1);
    // The button reaches 20 points to each side of x = 384, so x = 500 is clearly off it.
    driver().input().touchMoved(GameDriver::kTouchId, engine::Vec2(500, 600));
    // The finger is still down here: sliding off is enough to start the 0.6 seconds of bounce and
    // the callback.
    runFor(0.7);
    EXPECT_EQ(calls, 1);
    // Lifting the finger afterwards must not start a second bounce, so the count stays at one.
    driver().input().touchEnded(GameDriver::kTouchId, engine::Vec2(500, 600));
    runFor(0.7);
    EXPECT_EQ(calls, 1);
}

TEST_F(TQUtilsTest, ThePulseRunsUntilItsTagIsStopped) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    // One second down to 0.8 and one second back to 1, with -1 for no end.
    TQUtils::playAniWithBigSmallScale(node, 1.0f, 0.8f, 1.0f, -1);
    runFor(1.0);
    EXPECT_NEAR(node->getScale(), 0.8f, 1e-3);
    runFor(1.0);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
    runFor(1.0);
    EXPECT_NEAR(node->getScale(), 0.8f, 1e-3);
    // Stopping leaves the node at the scale it has reached; the helper does not put it back to 1.
    TQUtils::stopAniWithAllBigSmallScale(node);
    EXPECT_EQ(node->getActionByTag(TQUtils::kPulseActionTag), nullptr);
    runFor(0.5);
    EXPECT_NEAR(node->getScale(), 0.8f, 1e-3);

    // Two pulses of 0.25 seconds each way take exactly one second, end at the first scale and
    // leave no tagged action behind.
    TQUtils::playAniWithBigSmallScale(node, 1.0f, 1.5f, 0.25f, 2);
    runFor(1.0);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
    EXPECT_EQ(node->getActionByTag(TQUtils::kPulseActionTag), nullptr);
}

TEST_F(TQUtilsTest, TheBannerShowsForTwoPointSixSecondsThenCallsBack) {
    engine::Node* banner = engine::Sprite::create();
    banner->setVisible(false);
    scene()->addChild(banner);
    bool done = false;
    TQUtils::playBannerTipsAni(banner, [&done] { done = true; });
    EXPECT_TRUE(banner->isVisible());
    // The banner is made visible at once but starts fully transparent, so it fades in rather than
    // popping up.
    EXPECT_EQ(banner->getOpacity(), 0);
    runFor(1.0);
    EXPECT_EQ(banner->getOpacity(), 255);
    // Brings the time to 2.55 seconds, just before the callback is due; the next 0.1 passes the
    // 2.6.
    runFor(1.55);
    EXPECT_FALSE(done);
    runFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(banner->getOpacity(), 0);
}

TEST_F(TQUtilsTest, JumpsCarryTheirTagAndEndWhereTheyAreAimed) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    bool landed = false;
    TQUtils::playAniWithJumpToPostion(
        node, engine::Vec2(200, 300), [&landed] { landed = true; }, 0.5f, 40, 1);
    EXPECT_NE(node->getActionByTag(TQUtils::kJumpActionTag), nullptr);
    runFor(0.25);
    // Half-way along the straight line y would be 150; the extra height of up to 40 is the jump
    // itself.
    EXPECT_GT(node->getPositionY(), 150);
    runFor(0.3);
    EXPECT_TRUE(landed);
    EXPECT_EQ(node->getPosition(), engine::Vec2(200, 300));

    TQUtils::playAniWithJump(node, engine::Vec2(50, 60), true, true);
    // This jump repeats: its action is still there after three seconds and ends only when it is
    // stopped.
    runFor(3.0);
    EXPECT_NE(node->getActionByTag(TQUtils::kJumpActionTag), nullptr);
    TQUtils::stopAniWithAllJump(node);
    EXPECT_EQ(node->getActionByTag(TQUtils::kJumpActionTag), nullptr);
}

TEST_F(TQUtilsTest, TheAlphaTestReadsThePictureUnderThePoint) {
    // Left half opaque, right half clear; 20 x 10 pixels.
    std::vector<engine::Color4B> pixels;
    // Pixels are listed row by row, so x has to be the inner loop for the left half to come out
    // opaque.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels.push_back(x < 10 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 0, 0, 0));
    KQSprite* sprite = spriteOf("half.png", 20, 10, pixels);
    ASSERT_TRUE(sprite);
    // With the anchor in the corner, the sprite covers x 100 to 120 and y 100 to 110, which makes
    // the points below easy to place.
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);

    EXPECT_TRUE(TQUtils::isAlphaWithThisPos(sprite, engine::Vec2(105, 105), 128));
    EXPECT_TRUE(logged("this pixel more than 128"));
    // This point is 15 pixels into the picture, in the clear half, while the one before was 5
    // pixels in.
    EXPECT_FALSE(TQUtils::isAlphaWithThisPos(sprite, engine::Vec2(115, 105), 128));
    EXPECT_TRUE(logged("this pixel no more tham 128"));
    // One point beyond each of the four edges, by half a point or a whole one.
    for (engine::Vec2 outside : {engine::Vec2(99.5f, 105), engine::Vec2(121, 105), engine::Vec2(105, 111),
                                 engine::Vec2(105, 99.5f)}) {
        EXPECT_FALSE(TQUtils::isAlphaWithThisPos(sprite, outside, 0)) << outside.x << "," << outside.y;
    }
    EXPECT_TRUE(logged("checkPos No in ckeckSprite!"));
    // A picture smaller than the sprite's content: points beyond the picture are outside too.
    sprite->setContentSize(engine::Size(40, 10));
    // 30 points from the left edge lies inside the content width of 40 but past the 20 pixels of
    // the picture.
    EXPECT_FALSE(TQUtils::isAlphaWithThisPos(sprite, engine::Vec2(130, 105), 0));
    EXPECT_FALSE(TQUtils::isAlphaWithThisPos(nullptr, engine::Vec2(), 0));
    EXPECT_TRUE(logged("No CheckSprite!"));
}

TEST_F(TQUtilsTest, ParticlesPlayFromThePackAndRemoveThemselves) {
    EXPECT_EQ(TQUtils::playPartilce("", scene(), engine::Vec2(), 1, "Common:002"), nullptr);
    // The reference keeps the particles alive after they leave the scene, so their parent can
    // still be read at the end.
    engine::RefPtr<engine::ParticleSystemQuad> stars(
        TQUtils::playPartilce("particles/star.plist", scene(), engine::Vec2(300, 400), 5, nullptr));
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->getParent(), scene());
    EXPECT_EQ(stars->getLocalZOrder(), 5);
    EXPECT_EQ(stars->getPositionType(), engine::ParticlePositionType::Relative);
    runFor(3.0);
    EXPECT_EQ(stars->getParent(), nullptr);

    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(100, 60));
    scene()->addChild(holder);
    // With no position given the effect goes to the middle of the holder: 100 x 60 gives (50, 30).
    // It also gets its file path as its name.
    engine::ParticleSystemQuad* centred = TQUtils::playPartilce("particles/xuanzhong.plist", holder, nullptr,
                                                                3, false, true, engine::Vec2(), 2.0f, 45.0f);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->getPosition(), engine::Vec2(50, 30));
    EXPECT_EQ(centred->getName(), "particles/xuanzhong.plist");
    EXPECT_FLOAT_EQ(centred->getScale(), 2.0f);
    runFor(3.0);
    // Unlike the star effect above, this one is still attached after three seconds.
    EXPECT_EQ(centred->getParent(), holder);
}

TEST_F(TQUtilsTest, TheStarAnimationSpinsTheStarUpAndSparkles) {
    engine::Node* star = engine::Sprite::create();
    // The animation has to bring the star up from nothing, so it starts at scale 0.
    star->setScale(0);
    star->setPosition(200, 200);
    scene()->addChild(star, 4);
    TQUtils::playGetStarAniWithProgress(star);
    runFor(0.35);
    EXPECT_NEAR(star->getScale(), 1.0f, 1e-3);
    // Two full turns, left as 720 and not reduced to 0.
    EXPECT_NEAR(star->getRotation(), 720, 1e-2);
    bool sparkles = false;
    // The sparkles are looked for among the star's siblings, one z-order above its own 4.
    for (engine::Node* child : scene()->getChildren())
        if (dynamic_cast<engine::ParticleSystemQuad*>(child) && child->getLocalZOrder() == 5) sparkles = true;
    EXPECT_TRUE(sparkles);
}

TEST_F(TQUtilsTest, CommonButtonLabelsComeFromTheSharedLayout) {
    engine::Node* button = engine::Sprite::create();
    button->setPosition(300, 300);
    scene()->addChild(button);
    TQUtils::addLabelToCommonButton(button, "forParents", "For parents", 0.8f);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(button->getChildren().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "For parents");
    EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
    // The position comes from the shared layout under the key; the caller gives only text and
    // scale.
    EXPECT_EQ(label->getPosition(), engine::Vec2(100, 36));

    // A key the layout does not have adds no label and leaves the existing one alone; only the log
    // tells of it.
    TQUtils::addLabelToCommonButton(button, "nothing", "x", 1);
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_TRUE(logged("no find this button key, please create it on commonButton.json"));
}

TEST_F(TQUtilsTest, TheQuickBlurShowsTheNodeBlurredOverTheWindow) {
    engine::Node* picture = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 768, 1363);
    // The picture is as large as the window and of one colour, so blurring must leave its middle
    // unchanged.
    picture->setIgnoreAnchorPointForPosition(false);
    // Together with the line before, this makes the position below the picture's centre.
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(-384, -681.5f);
    engine::RenderTexture* blurred = TQUtils::shaderBlurQuickWithNode(scene(), picture, 9);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->getParent(), scene());
    EXPECT_EQ(blurred->getLocalZOrder(), 9);
    EXPECT_EQ(blurred->getPosition(), engine::Vec2(384, 681.5f));
    // The result is shown in the middle of the window, but the source node must end up at the
    // place it had before the call.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(-384, -681.5f));
    runFrames(1);
    // The tolerance of 8 per channel leaves room for rounding in the blur.
    EXPECT_TRUE(enginetest::colorNear(pixelAt(point(384, 680)), engine::Color4B(0, 0, 255, 255), 8));
}

TEST_F(TQUtilsTest, ASoundKeyCanCallBackWhenItEnds) {
    int endedId = 0;
    std::string endedFile;
    // The callback writes to this test's local variables, so the sound has to end within the
    // second that runs below.
    TQUtils::setFinishCallBackWithSound("Common:002", [&](int id, const std::string& file) {
        endedId = id;
        endedFile = file;
    });
    runFor(1.0);
    EXPECT_GT(endedId, 0);
    // The callback reports a file name that may include folders, so only the part that matters is
    // searched for.
    EXPECT_NE(endedFile.find("button.mp3"), std::string::npos) << endedFile;
}

}  // namespace
