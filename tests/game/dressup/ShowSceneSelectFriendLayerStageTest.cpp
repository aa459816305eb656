// The stage of a show as a child fills it: friends brought on by their icons in the show's skins,
// the girl's and the friends' repeating moods, a friend taken off by a second tap on its mood, and the
// effects switched on and off with their marks; each list holds one reference of what it shows.
#include <gtest/gtest.h>

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Skin.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/ShowStageRules.h"
#include "tests/game/dressup/ShowSceneTest.h"

namespace showtest {
namespace {

// Fills the stage of a running show by taps on the picker and checks the characters, effects and
// marks that result. Category 1 is the girl, 2 to 5 are friends and 6 is the effects; an item in
// the open list then starts a mood or switches an effect. Moods are checked by the animation now
// playing and by the tagged action that repeats them. What is on stage is held both by its parent
// and by a list of the picker, which is why reference counts of 2 and weak pointers are used to
// follow its life. The effect flags are kept apart from the effects themselves and outlast a show.
class ShowSceneSelectFriendLayerStageTest : public ShowSceneTest {
protected:
    // Gives an empty name both for a null skeleton and for one without a skin, so a comparison
    // fails instead of crashing.
    static std::string skinOf(const KQSkeletonAnimation* skeleton) {
        const engine::skeleton::Skin* skin = skeleton ? skeleton->getSkeleton()->getSkin() : nullptr;
        return skin ? skin->getName() : "";
    }
    /// The mood cycles the node runs: a character runs no action but its cycle.
    static size_t moodCycles(const engine::Node* node) {
        // Counts every running action once the tagged one is found, so a cycle left over beside a
        // new one shows as 2. A null node or one without a cycle gives 0.
        return node && node->getActionByTag(Picker::kMoodCycleActionTag) ? node->getNumberOfRunningActions()
                                                                         : 0;
    }
    /// A finger drags the list up until its end is in the window.
    void scrollListToItsEnd() {
        KQScrollLayer* list = Play::picker()->getSecondScrollLayer();
        ASSERT_TRUE(list);
        const engine::Rect window = list->getTouchRect();
        // The finger goes down in the middle of the window, 60 above its lower edge, to leave room
        // for the drag upwards. The window is given in the space of the list's parent, hence the
        // conversion through the parent.
        const engine::Vec2 from =
            list->getParent()->convertToWorldSpace(engine::Vec2(window.getMidX(), window.getMinY() + 60));
        // The length of the drag is exactly what the list still has to travel: its last page
        // position less its present one.
        dragSlowly(from, from + engine::Vec2(0, list->getLastPagePosition().y - list->getPositionY()), 6);
        // Lets the list come to rest before its position is read and before the next item is
        // tapped.
        runFor(0.6);
        ASSERT_NEAR(list->getPositionY(), list->getLastPagePosition().y, 1)
            << "the list did not scroll to its end";
    }
    static KQLayerJson* stageLayout() { return Play::scene() ? Play::scene()->sceneJson.get() : nullptr; }
    // Marks are tagged by place, counted from 0, while effects count from 1: the mark of effect 9
    // is at place 8.
    static KQSprite* mark(int place) {
        for (const auto& found : Play::picker()->getParticleLightVector())
            if (found->getTag() == place) return found.get();
        return nullptr;
    }
    // A mark that does not exist counts as off, as when another list is open.
    static bool isMarkOn(int place) { return mark(place) && mark(place)->isVisible(); }
};

// A friend comes on by the first tap on her icon; a further tap only restarts her idle. The
// stage's list keeps the order of arrival, and each friend has her own skin for the show.
TEST_F(ShowSceneSelectFriendLayerStageTest, AFriendsIconBringsHerOnceInTheShowsSkinBelowTheGirl) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowPark, 2, "4-1"));
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(2));
    KQSkeletonAnimation* girl02 = Play::picker()->getNoMainSk(2);
    ASSERT_TRUE(girl02) << "P008ShowPark: girl02 did not come on";
    EXPECT_EQ(girl02->getPosition(), engine::Vec2(kDesignWidth / 3, Picker::kFriendStartY));
    EXPECT_EQ(skinOf(girl02), "e") << "girl02's skin in the park show";
    // Z orders rank only the children of one parent, so this has to hold for the next check to
    // mean anything.
    EXPECT_EQ(girl02->getParent(), Play::girl()->getParent()) << "the friend is not in the picker's layout";
    EXPECT_LT(girl02->getLocalZOrder(), Play::girl()->getLocalZOrder())
        << "the friend stands in front of the girl";
    EXPECT_EQ(playing(girl02), "aniIdle02");

    // Lets the idle run on for a second; otherwise the restart checked below, a time under 0.1 s,
    // could not be told from the first start.
    runFor(1.0);
    ASSERT_TRUE(tap(Play::iconName(2)));
    EXPECT_EQ(Play::picker()->getNoMainSk(2), girl02);
    EXPECT_EQ(Play::picker()->getNoMainModelSkVector().size(), 1u) << "a second tap brought a second girl02";
    EXPECT_LT(girl02->getCurrent(0)->getTime(), 0.1f) << "the second tap did not restart her idle";

    // The idle loops after its first pass.
    runFor(length(girl02, "aniIdle02") + 0.1);
    EXPECT_EQ(playing(girl02), "aniIdle02");
    EXPECT_TRUE(girl02->getCurrent(0)->getLoop());

    // Tapped out of numeric order on purpose, so that a list sorted by category would fail the
    // check of the order 2, 5, 3, 4.
    for (int category : {5, 3, 4}) ASSERT_NO_FATAL_FAILURE(play.tapCategory(category));
    const auto& onStage = Play::picker()->getNoMainModelSkVector();
    ASSERT_EQ(onStage.size(), 4u);
    const int order[] = {2, 5, 3, 4};
    const char* skins[] = {"e", "e", "d", "d"};
    for (size_t i = 0; i < 4; ++i) {
        // The user tag is a float that holds the friend's category number.
        EXPECT_EQ(onStage[i]->getUserTag(), static_cast<float>(order[i])) << "friend " << i << " on stage";
        EXPECT_EQ(skinOf(onStage[i].get()), skins[i]) << "category " << order[i];
    }
}

// The time between two moods is measured from start to start, so the mood's own length is part of
// the two idle lengths.
TEST_F(ShowSceneSelectFriendLayerStageTest, TheGirlActsHerMoodAtOnceAndAgainEveryTwoIdleLengths) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    KQSkeletonAnimation* body = girlBody();
    ASSERT_NO_FATAL_FAILURE(play.tapItem(2));
    EXPECT_EQ(playing(body), "aniMood0102") << "P007ShowGym: the girl's mood 2 did not start";
    EXPECT_EQ(playing(Play::girl()->getModelFrontHairSkeleton()), "aniMood0102") << "her hair did not follow";
    // Taken from the skeleton's own animation length, so the test still fits if the animation is
    // retimed.
    const float pause = 2 * length(body, "aniIdle01");
    runFor(length(body, "aniMood0102") + 0.1);
    EXPECT_EQ(playing(body), "aniIdle01") << "after the mood she did not idle";
    // With the wait above this adds up to pause - 0.1 s since the mood began: the last moment at
    // which she must still idle.
    runFor(pause - length(body, "aniMood0102") - 0.2);
    EXPECT_EQ(playing(body), "aniIdle01");
    // Now at pause + 0.05 s, just past the repeat, so the mood is caught close to its start.
    runFor(0.15);
    EXPECT_EQ(playing(body), "aniMood0102") << "the mood did not come again after two idle lengths";
    // The girl's moods leave no item selected, unlike a friend's, where the selected item is what
    // a second tap is compared with.
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), -1) << "the girl's mood selected an item";

    // Another mood replaces the cycle.
    ASSERT_NO_FATAL_FAILURE(play.tapItem(5));
    EXPECT_EQ(playing(body), "aniMood0105");
    // Exactly one: the cycle of mood 2 must be gone, or both moods would take turns.
    EXPECT_EQ(moodCycles(Play::girl()), 1u);
}

// As with the girl, but with three idle lengths, and with her cycle running alongside to show that
// each character keeps its own.
TEST_F(ShowSceneSelectFriendLayerStageTest, AFriendsMoodComesEveryThreeIdleLengthsAndANewOneReplacesIt) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapItem(3));  // the girl's own cycle
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(4));
    KQSkeletonAnimation* boy01 = Play::picker()->getNoMainSk(4);
    ASSERT_TRUE(boy01);
    ASSERT_NO_FATAL_FAILURE(play.tapItem(2));
    // The name is built from the category and the mood, two digits each: category 4 and mood 2
    // give aniMood0402.
    EXPECT_EQ(playing(boy01), "aniMood0402") << "boy01 carries the number 4 in his animations";
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), 2);
    const float pause = 3 * length(boy01, "aniIdle04");
    runFor(length(boy01, "aniMood0402") + 0.1);
    EXPECT_EQ(playing(boy01), "aniIdle04");
    // Brings the time since the mood began to pause - 0.1 s; the 0.15 s that follow step just over
    // the repeat.
    runFor(pause - length(boy01, "aniMood0402") - 0.2);
    EXPECT_EQ(playing(boy01), "aniIdle04");
    runFor(0.15);
    EXPECT_EQ(playing(boy01), "aniMood0402") << "the mood did not come again after three idle lengths";

    ASSERT_NO_FATAL_FAILURE(play.tapItem(4));
    EXPECT_EQ(playing(boy01), "aniMood0404");
    EXPECT_EQ(moodCycles(boy01), 1u) << "mood 2's cycle went on beside mood 4's";
    EXPECT_EQ(moodCycles(Play::girl()), 1u) << "the friend's mood touched the girl's cycle";
}

// A removed friend is really destroyed, and the next mood makes a new one at the start place and
// unmirrored, with nothing kept from the old one.
TEST_F(ShowSceneSelectFriendLayerStageTest, ASecondTapOnAFriendsMoodTakesHerOffAndAMoodBringsANewOne) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(3));
    // Weak, so that the test does not keep her alive itself: the pointer turns null once the last
    // reference is gone.
    const engine::WeakPtr<KQSkeletonAnimation> first(Play::picker()->getNoMainSk(3));
    ASSERT_TRUE(first.get());
    // Her parent and the stage's list; no action runs on her yet.
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the stage's list holds no reference of its own";
    // A touch on a character is outside the panel too: the panel slides out.
    play.tapCharacter(first.get());
    // Moves her 60 to the left. Together with the mirroring this makes her differ from a new
    // girl03, which the checks at the end rely on.
    dragSlowly(GameDriver::touchPoint(first.get()),
               GameDriver::touchPoint(first.get()) + engine::Vec2(-60, 0));
    ASSERT_EQ(first->getScaleX(), -1.0f) << "the tap did not mirror girl03";
    EXPECT_EQ(Play::picker()->getPanelState(), Picker::kPanelHidden) << "a touch on girl03 left the panel in";

    // The touch on her slid the panel out, so her icon is tapped again to get back to the list of
    // her moods.
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(3));
    ASSERT_NO_FATAL_FAILURE(play.tapItem(4));
    EXPECT_EQ(playing(first.get()), "aniMood0304");
    ASSERT_NO_FATAL_FAILURE(play.tapItem(4));
    // One frame lets the references still held for the current one run out before the weak pointer
    // is read.
    runFrames(1);
    EXPECT_FALSE(first.get()) << "girl03 stayed on stage";
    EXPECT_TRUE(Play::picker()->getNoMainModelSkVector().empty());
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), -1);

    // No icon is tapped first: girl03's list is still open, and a mood chosen there while she is
    // off stage brings her on as well.
    ASSERT_NO_FATAL_FAILURE(play.tapItem(1));
    KQSkeletonAnimation* again = Play::picker()->getNoMainSk(3);
    ASSERT_TRUE(again) << "a mood did not bring girl03 back";
    EXPECT_EQ(again->getPosition(), engine::Vec2(kDesignWidth / 3, Picker::kFriendStartY));
    EXPECT_EQ(again->getScaleX(), 1.0f) << "the new girl03 is mirrored";
    EXPECT_EQ(playing(again), "aniMood0301");
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), 1);
}

// Covers where effects are placed, how they are layered, and that switching one off removes it,
// its flag and its mark together while the others play on.
TEST_F(ShowSceneSelectFriendLayerStageTest, EffectsPlayBehindEveryoneAtTheirPlacesAndSwitchOffAtOnce) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    ASSERT_EQ(Play::picker()->getSecondScrollLayer()->getItemCount(), 10);
    // Items 1, 2 and 4 are tapped before the list moves, since item 4 is out of the window
    // afterwards; item 9 is tapped only once the list is at its end.
    for (int effect : {1, 2, 4}) ASSERT_NO_FATAL_FAILURE(play.tapItem(effect));
    ASSERT_NO_FATAL_FAILURE(scrollListToItsEnd());
    ASSERT_NO_FATAL_FAILURE(play.tapItem(9));
    struct Case {
        int effect;
        // With y counted upwards, 1363 is the top, 0 the bottom and 681.5 half of 1363, the
        // middle; x is 384 for all four.
        engine::Vec2 at;
    } cases[] = {{1, {384, 1363}}, {2, {384, 0}}, {9, {384, 681.5f}}, {4, {384, 0}}};
    for (const Case& expected : cases) {
        engine::ParticleSystemQuad* effect = Play::picker()->getParticleBySecondTag(expected.effect);
        ASSERT_TRUE(effect) << "effect " << expected.effect << " is not on";
        EXPECT_EQ(effect->getParent(), stageLayout()) << "effect " << expected.effect << " not on the stage";
        EXPECT_EQ(effect->getLocalZOrder(), Picker::kEffectZOrder);
        EXPECT_EQ(effect->getPosition(), expected.at) << "effect " << expected.effect;
        EXPECT_TRUE(effect->isActive());
        EXPECT_TRUE(Picker::isParticleShown(expected.effect));
        EXPECT_TRUE(isMarkOn(expected.effect - 1)) << "no mark on effect " << expected.effect;
    }
    // The effects are children of the stage layout, so its order against the picker decides
    // whether they lie behind the characters.
    EXPECT_LT(stageLayout()->getLocalZOrder(), Play::picker()->getLocalZOrder())
        << "effects play in front of the picker";

    // Effect 4 has scrolled up out of the list's window; effect 9 is in it.
    const engine::WeakPtr<engine::ParticleSystemQuad> ninth(Play::picker()->getParticleBySecondTag(9));
    // One reference is the stage's, as parent, and one the list's; the weak pointer adds none.
    EXPECT_EQ(ninth->getReferenceCount(), 2u) << "the effects' list holds no reference of its own";
    ASSERT_NO_FATAL_FAILURE(play.tapItem(9));
    runFrames(1);
    EXPECT_FALSE(ninth.get()) << "effect 9 did not go at once";
    EXPECT_FALSE(Picker::isParticleShown(9));
    EXPECT_FALSE(isMarkOn(8));
    // Four were on and effect 9 went, which leaves 1, 2 and 4.
    EXPECT_EQ(Play::picker()->getParticleVector().size(), 3u);
    EXPECT_TRUE(Picker::isParticleShown(4));
}

// The marks live only as long as the effects list is open and are made anew from the flags; the
// effects play on meanwhile.
TEST_F(ShowSceneSelectFriendLayerStageTest, AllTenEffectsAtOnceAndTheirMarksBackAfterAnotherList) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    for (int effect = 1; effect <= kShowEffectCount; ++effect) {
        // The first five items are tapped at the top of the list and the last five at its end, so
        // one scroll halfway is enough.
        if (effect == 6) {
            ASSERT_NO_FATAL_FAILURE(scrollListToItsEnd());
        }
        ASSERT_NO_FATAL_FAILURE(play.tapItem(effect));
    }
    EXPECT_EQ(Play::picker()->getParticleVector().size(), 10u);
    ASSERT_EQ(Play::picker()->getParticleLightVector().size(), 10u);
    for (const auto& found : Play::picker()->getParticleLightVector())
        EXPECT_EQ(found->getReferenceCount(), 2u) << "mark " << found->getTag();

    ASSERT_NO_FATAL_FAILURE(play.tapItem(10));  // off again
    // Follows one mark of the first list, to show that it is destroyed and not just hidden when
    // the girl's list opens.
    const engine::WeakPtr<KQSprite> oldMark(mark(0));
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(1));
    runFrames(1);
    EXPECT_TRUE(Play::picker()->getParticleLightVector().empty()) << "the marks stayed with the girl's list";
    EXPECT_FALSE(oldMark.get());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    ASSERT_EQ(Play::picker()->getParticleLightVector().size(), 10u);
    // Place 9 belongs to effect 10, the one switched off above; the other nine marks have to be on
    // again.
    for (int place = 0; place < kShowEffectCount; ++place)
        EXPECT_EQ(isMarkOn(place), place != 9)
            << "the mark of effect " << place + 1 << " after the list came back";
    EXPECT_EQ(Play::picker()->getParticleVector().size(), 9u) << "the effects went with the list";
}

// An effect that has run out is still "on" for the picker: it stays in the list with its mark
// until a tap switches it off, and only the tap after that plays it again.
TEST_F(ShowSceneSelectFriendLayerStageTest, AnEffectThatEndsByItselfStaysOnUntilItsItemIsTappedTwice) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    ASSERT_NO_FATAL_FAILURE(scrollListToItsEnd());
    ASSERT_NO_FATAL_FAILURE(play.tapItem(10));
    engine::ParticleSystemQuad* burst = Play::picker()->getParticleBySecondTag(10);
    ASSERT_TRUE(burst);
    // Its emission, then the last particles' lives.
    runFor(burst->getDuration() + 4.0);
    // The effect has left its parent, yet the pointer may still be used, because the list's
    // reference keeps it alive.
    EXPECT_FALSE(burst->getParent()) << "the finished effect did not leave the stage";
    EXPECT_EQ(Play::picker()->getParticleBySecondTag(10), burst) << "the finished effect left the list";
    EXPECT_TRUE(isMarkOn(9));

    ASSERT_NO_FATAL_FAILURE(play.tapItem(10));
    EXPECT_FALSE(Play::picker()->getParticleBySecondTag(10));
    EXPECT_FALSE(isMarkOn(9));
    // A new effect is made and put on the stage layout again, not the finished one revived.
    ASSERT_NO_FATAL_FAILURE(play.tapItem(10));
    ASSERT_TRUE(Play::picker()->getParticleBySecondTag(10)) << "the third tap did not play it again";
    EXPECT_EQ(Play::picker()->getParticleBySecondTag(10)->getParent(), stageLayout());
}

// The end of a show clears the effects but not their flags. In the next show the flag alone lights
// the mark, so the first tap finds the effect "on" and switches it off, and the second one plays
// it.
TEST_F(ShowSceneSelectFriendLayerStageTest,
       EffectFlagsCarryIntoTheNextShowWhereTheFirstTapOnlyClearsTheMark) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    ASSERT_NO_FATAL_FAILURE(play.tapItem(3));
    ASSERT_TRUE(tap("next"));
    EXPECT_TRUE(Play::picker()->getParticleVector().empty()) << "the end of the show left effect 3 on stage";
    EXPECT_TRUE(Picker::isParticleShown(3)) << "the end of the show switched the flag off";

    // A second show is entered within the same test, so the flags are still as the first one left
    // them.
    ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowEvening, 2, "8-1"));
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    EXPECT_TRUE(isMarkOn(2)) << "P011ShowEvening: effect 3's mark did not carry over";
    EXPECT_TRUE(Play::picker()->getParticleVector().empty());
    // The flag is on but no effect exists: this tap clears the flag and its mark and has nothing
    // to remove.
    ASSERT_NO_FATAL_FAILURE(play.tapItem(3));
    EXPECT_FALSE(isMarkOn(2));
    EXPECT_TRUE(Play::picker()->getParticleVector().empty()) << "the first tap played the effect";
    ASSERT_NO_FATAL_FAILURE(play.tapItem(3));
    EXPECT_TRUE(Play::picker()->getParticleBySecondTag(3));
}

// Checks that no list or cycle keeps a friend, an effect or a mark alive once the scene is left by
// the back key.
TEST_F(ShowSceneSelectFriendLayerStageTest, WhatTheStageShowsGoesWithTheScene) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(5));
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    ASSERT_NO_FATAL_FAILURE(play.tapItem(5));
    const engine::WeakPtr<KQSkeletonAnimation> girl04(Play::picker()->getNoMainSk(5));
    const engine::WeakPtr<engine::ParticleSystemQuad> effect(Play::picker()->getParticleBySecondTag(5));
    const engine::WeakPtr<KQSprite> effectMark(mark(4));
    // All three have to exist at this point; otherwise the null checks at the end would pass
    // without proving anything.
    ASSERT_TRUE(girl04.get() && effect.get() && effectMark.get());
    pressBack();
    ASSERT_TRUE(runUntilScene(kGameMain));
    // Gives the old scene's last references time to be dropped after the change of scene.
    runFrames(2);
    EXPECT_FALSE(girl04.get()) << "the friend outlived the show";
    EXPECT_FALSE(effect.get()) << "the effect outlived the show";
    EXPECT_FALSE(effectMark.get()) << "the mark outlived the show";
}

// Calls the picker directly with category 1 and mood 8, since no item leads there. The missing
// animation is logged and the girl is left in her idle, without a cycle.
TEST_F(ShowSceneSelectFriendLayerStageTest, AMoodTheSkeletonLacksRunsNoCycle) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    // The girl has seven moods: an eighth is not in her skeleton.
    Play::picker()->playModelAni(girlBody(), 1, 8);
    EXPECT_TRUE(logged("no mood cycle for aniMood0108"));
    EXPECT_EQ(moodCycles(Play::girl()), 0u);
    EXPECT_EQ(playing(girlBody()), "aniIdle01");
}

}  // namespace
}  // namespace showtest
