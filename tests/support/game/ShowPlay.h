#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Geometry.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/PhotoAlbumRules.h"
#include "game/dressup/ShowScene.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PBase.h"
#include "host/GameDriver.h"
#include "tests/support/game/GameTest.h"

namespace gametest {

/// A show scene played as a child plays it, in a test of any game fixture: the picker's category icons
/// and items tapped, characters touched, a photo taken with the camera into the album, "next" into the
/// back talk, skipped, and the game-end dialog's "start" once it has popped in.
class ShowPlay {
public:
    using Picker = ShowSceneSelectFriendLayer;

    /// From the entering transition until the opening's list has slid in, waited and glided.
    static constexpr double kPickerOpenSeconds = PBase::kShowPickerOpenDelay + Picker::kSlideSeconds +
                                                 Picker::kSlideInWaitSeconds +
                                                 Picker::kFirstShowGlideSeconds + 0.05;
    /// A slide in with its wait and the first-show glide.
    static constexpr double kSlideInSeconds =
        Picker::kSlideSeconds + Picker::kSlideInWaitSeconds + Picker::kFirstShowGlideSeconds + 0.05;

    explicit ShowPlay(GameTest& game) : _game(game) {}

    /// The running show scene, or null.
    static ShowScene* scene() { return GameTest::runningLayer<ShowScene>(); }
    static Picker* picker() {
        ShowScene* show = scene();
        return show ? show->selectFriendLayer.get() : nullptr;
    }
    static ModelLayer* girl() { return picker() ? picker()->getModelLayer() : nullptr; }
    /// The talk overlay on the show, or null.
    static PeopleTalkLayer* talk() { return PeopleTalkLayer::findOn(scene()); }

    /// Waits until the picker has opened on the girl's moods.
    void waitForPicker() {
        ASSERT_TRUE(picker()) << GameTest::screenName() << ": the show has no picker layer";
        ASSERT_TRUE(
            _game.runUntil([] { return picker() && picker()->getPanelState() == Picker::kPanelShown; },
                           GameTest::screenName() + ": the picker to open", 300));
        _game.runFor(kSlideInSeconds);
    }

    /// A tap on the category's icon and the wait for its list (slid in when the panel was out).
    void tapCategory(int category) {
        ASSERT_TRUE(_game.tap(iconName(category)));
        _game.runFor(kSlideInSeconds);
        ASSERT_EQ(picker()->getFirstIconSelectInt(), category)
            << GameTest::screenName() << ": " << iconName(category);
    }
    static std::string iconName(int category) { return "iconType00" + std::to_string(category); }

    /// The thumbnail at place p of the list; a failure naming it when there is none.
    static KQSprite* item(int place) {
        KQSprite* found = picker()->getSecondScrollThumSprite(place);
        if (!found)
            ADD_FAILURE() << GameTest::screenName() << ": the list of category "
                          << picker()->getFirstIconSelectInt() << " has no item " << place;
        return found;
    }
    /// A tap on item number n (from 1) of the list.
    void tapItem(int number) {
        KQSprite* found = item(number - 1);
        ASSERT_TRUE(found);
        _game.tap(GameDriver::touchPoint(found));
    }

    /// A tap on a character's middle (its touch area).
    void tapCharacter(KQSkeletonAnimation* character) {
        ASSERT_TRUE(character) << GameTest::screenName() << ": no character to touch";
        _game.tap(GameDriver::touchPoint(character));
    }

    /// The stage away from the characters and the panel, where a tap slides the panel out.
    static engine::Vec2 onTheEmptyStage() { return engine::Vec2(60, 900); }

    /// The camera's photo dialog, its button that puts the photo into the game's album, and its close;
    /// the album holds one photo more (or, when full, the newest in place of the oldest).
    void takePhoto() {
        const size_t before = photosInTheAlbum();
        ASSERT_TRUE(_game.tap("camera"));
        ASSERT_TRUE(scene()->snapshotLayer)
            << GameTest::screenName() << ": the camera opened no photo dialog";
        _game.runFor(1.0);
        ASSERT_TRUE(_game.tap("button4"));
        EXPECT_EQ(photosInTheAlbum(), std::min(before + 1, static_cast<size_t>(kAlbumPlaces)))
            << GameTest::screenName() << ": the photo did not go into the album";
        _game.runFor(2.0);
        ASSERT_TRUE(_game.tap("close"));
        _game.runFor(0.5);
        ASSERT_FALSE(scene()->snapshotLayer)
            << GameTest::screenName() << ": the photo dialog stays after close";
    }

    /// The photos the game's album holds.
    static size_t photosInTheAlbum() {
        size_t photos = 0;
        for (int photo : DataAccess::getSavedPhotoSequenceVector()) photos += photo != 0;
        return photos;
    }

    /// Skips the back talk once its first line shows, and waits until the game-end dialog is up.
    void skipBackTalk() {
        ASSERT_TRUE(_game.runUntil([] { return talk() && talk()->getCurrentLine() >= 1; },
                                   GameTest::screenName() + ": the back talk's first line"));
        ASSERT_TRUE(_game.tap("skipButton"));
        ASSERT_TRUE(_game.runUntilShown("start"))
            << GameTest::screenName() << ": no game-end dialog after the back talk";
    }

    /// "next", the back talk skipped, and the game-end dialog's "start" once it has popped in.
    void endWithStart() {
        ASSERT_TRUE(_game.tap("next"));
        ASSERT_NO_FATAL_FAILURE(skipBackTalk());
        _game.runFor(GameEndDialog::kStartButtonDelay + 0.5);
        ASSERT_TRUE(_game.tap("start"));
    }

    /// The level's show from its entering: the picker open, a photo of the girl in her outfit taken into
    /// the album, then "next", the back talk and the game-end dialog, which records the stars the
    /// dress-up game won, left by "start".
    void playShow(const std::string& level, int stars) {
        ASSERT_TRUE(scene()) << "no show scene of " << level;
        ASSERT_NO_FATAL_FAILURE(waitForPicker());
        ASSERT_NO_FATAL_FAILURE(takePhoto());
        ASSERT_TRUE(_game.tap("next"));
        ASSERT_TRUE(talk()) << GameTest::screenName() << " " << level << ": \"next\" played no back talk";
        EXPECT_EQ(talk()->getLevelString(), level) << GameTest::screenName();
        ASSERT_NO_FATAL_FAILURE(skipBackTalk());
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, level), stars)
            << GameTest::screenName() << " " << level << ": the stars the game-end dialog recorded";
        _game.runFor(GameEndDialog::kStartButtonDelay + 0.5);
        ASSERT_TRUE(_game.tap("start"));
    }

private:
    GameTest& _game;
};

}  // namespace gametest
