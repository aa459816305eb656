#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "engine/base/Geometry.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/OutfitScoring.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PBase.h"
#include "host/GameDriver.h"
#include "tests/support/game/GameTest.h"

namespace gametest {

/// The dress-up game played as a child plays it, in a test of any game fixture: the front talk
/// skipped, items put on the girl by taps on the chooser's thumbnails (the list scrolled by a slow
/// vertical drag until the thumbnail is in its window) or dragged onto her, and "next" tapped.
/// dressForThreeStars picks the outfit a child who knows the level's tips would choose: in every
/// category the owned item that scores best on the level's style (its suggested items and its special
/// item count their bonus), coat and pants or a dress or a cloth, whichever scores more.
class DressUpPlay {
public:
    /// From the start of the dressing until the chooser has slid in.
    static constexpr float kOpenChooserSeconds =
        P006::kChooserOpenDelay + SelectUILayer::kSlideSeconds + 0.05f;
    /// A category's list built and glided to its first items.
    static constexpr float kOpenListSeconds =
        SelectUILayer::kIntroGlideSeconds + SelectUILayer::kSlideSeconds + 0.1f;

    explicit DressUpPlay(GameTest& game) : _game(game) {}

    /// The running dress-up scene, or null.
    static P006* dressUp() { return GameTest::runningLayer<P006>(); }
    /// The talk overlay on the running scene, or null.
    static PeopleTalkLayer* talk() { return PeopleTalkLayer::findOn(dressUp()); }
    static SelectUILayer& chooser() { return *dressUp()->getSelectUILayer(); }
    static ModelLayer& girl() { return *dressUp()->getModelLayer(); }
    static std::vector<int> outfit() { return girl().getModelDressIntVector(); }

    /// Skips the front talk once its first line shows, and waits until the dressing has faded in.
    void skipFrontTalk() {
        ASSERT_TRUE(_game.runUntil([] { return talk() && talk()->getCurrentLine() == 1; },
                                   "P006DressUp: the front talk's first line"));
        ASSERT_TRUE(_game.tap("skipButton"));
        _game.runFor(PeopleTalkLayer::kCloseCallbackDelay + PBase::kShowAfterTalkSeconds + 0.05);
    }

    /// The front talk skipped and the chooser open on the hair list.
    void startDressing() {
        ASSERT_NO_FATAL_FAILURE(skipFrontTalk());
        _game.runFor(kOpenChooserSeconds);
        ASSERT_EQ(chooser().getPanelState(), SelectUILayer::kShowScroll)
            << "P006DressUp: the chooser did not open";
    }

    /// Whether the category's icon is on the chooser's second page.
    static bool onSecondPage(const std::string& category) {
        return category == "tiara" || category == "earrings" || category == "necklace" ||
               category == "bracelet" || category == "bag";
    }

    /// The category's list, settled (the other page of icons turned to when the category is there).
    void openCategory(const std::string& category) {
        if (chooser().getSelectFirstNameKey() == category) return;
        const bool second = onSecondPage(category);
        if (second != chooser().isShowPage002()) {
            ASSERT_TRUE(_game.tap(second ? "page001/next" : "page002/last"));
            _game.runFor(kOpenListSeconds);
            if (chooser().getSelectFirstNameKey() == category) return;
        }
        ASSERT_TRUE(_game.tap((second ? "page002/" : "page001/") + category));
        _game.runFor(kOpenListSeconds);
        ASSERT_EQ(chooser().getSelectFirstNameKey(), category) << "P006DressUp: the " << category << " icon";
    }

    /// The thumbnail at position p of the open list; a failure naming it when there is none.
    static KQSprite* thumb(int p) {
        KQSprite* found = chooser().getSecondScrollThumSprite(p);
        if (!found)
            ADD_FAILURE() << "P006DressUp: the " << chooser().getSelectFirstNameKey()
                          << " list has no thumbnail " << p;
        return found;
    }
    /// Where a finger touches thumbnail p: its middle.
    static engine::Vec2 onThumb(int p) {
        KQSprite* found = thumb(p);
        return found ? GameDriver::touchPoint(found) : engine::Vec2::ZERO;
    }

    /// The open list scrolled by slow vertical drags until thumbnail p stands inside its window.
    void scrollToThumb(int p) {
        KQScrollLayer* list = chooser().getSecondScrollLayer();
        ASSERT_TRUE(list && thumb(p)) << "P006DressUp: no list to scroll";
        const engine::Rect window = list->getScrollRect();
        engine::Node* frame = list->getParent();
        const float bottom = frame->convertToWorldSpace(engine::Vec2(0, window.getMinY())).y;
        const float top = frame->convertToWorldSpace(engine::Vec2(0, window.getMaxY())).y;
        const float x = frame->convertToWorldSpace(engine::Vec2(window.getMidX(), 0)).x;
        const float margin = std::min(40.0f, (top - bottom) / 4);
        // A drag moves the list by up to most of the window's height.
        const float reach = (top - bottom) / 2 - margin;
        for (int drags = 0; drags < 40; ++drags) {
            const float y = onThumb(p).y;
            if (y >= bottom + margin && y <= top - margin) return;
            // A thumbnail below the window comes up with the list, one above it down.
            const float by = std::clamp((bottom + top) / 2 - y, -2 * reach, 2 * reach);
            const float from = (bottom + top) / 2 - by / 2;
            _game.dragSlowly(engine::Vec2(x, from), engine::Vec2(x, from + by));
            _game.runFor(0.6);
            // At the end of the list nothing moves any more.
            if (std::abs(onThumb(p).y - y) < 1) break;
        }
        const float y = onThumb(p).y;
        if (y > bottom && y < top) return;
        FAIL() << "P006DressUp: the " << chooser().getSelectFirstNameKey() << " thumbnail " << p
               << " does not come into the list's window";
    }

    /// A tap on thumbnail p of the category's list.
    void tapItem(const std::string& category, int p) {
        ASSERT_NO_FATAL_FAILURE(openCategory(category));
        ASSERT_NO_FATAL_FAILURE(scrollToThumb(p));
        _game.tap(onThumb(p));
    }

    /// Thumbnail p pulled 30 points out of the list to the left and dragged to a point; lifted there.
    void dragItem(const std::string& category, int p, engine::Vec2 to) {
        ASSERT_NO_FATAL_FAILURE(openCategory(category));
        ASSERT_NO_FATAL_FAILURE(scrollToThumb(p));
        const engine::Vec2 start = onThumb(p);
        _game.driver().drag({start, start - engine::Vec2(30, 0), to});
    }

    /// A point on the girl, inside the drop zone.
    static engine::Vec2 onTheGirl() { return engine::Vec2(240, 600); }

    /// Thumbnail p dragged onto the girl and the wait until she has it on; a drop lands after its flight.
    void dropOnTheGirl(const std::string& category, int p) {
        ASSERT_NO_FATAL_FAILURE(dragItem(category, p, onTheGirl()));
        _game.runFor(SelectUILayer::kThumbFlightSeconds + SelectUILayer::kAfterFlightSeconds + 0.05);
    }

    /// "next" offered after two taps on a hair (the outfit stays as saved but for that hair).
    void offerNext(int hair = 2) {
        ASSERT_NO_FATAL_FAILURE(tapItem("hair", hair));
        ASSERT_NO_FATAL_FAILURE(tapItem("hair", hair));
        ASSERT_TRUE(GameTest::isShown("next")) << "P006DressUp: \"next\" was not offered";
    }

    // ---- The outfit a child who knows the level's tips chooses

    /// An outfit and its score on a level.
    struct Outfit {
        std::vector<int> dress;
        int score = 0;
    };

    /// The best outfit of owned items for the level, starting from what the girl wears (the glasses,
    /// which the chooser does not offer, stay as they are).
    static Outfit bestOutfit(const std::string& level, const std::vector<int>& wearing) {
        const std::vector<int> styles = levelStyleIds(level);
        std::vector<int> best(wearing);
        std::vector<int> bestValue(kDressCategoryCount, 0);
        for (int category = 0; category < kDressCategoryCount; ++category) {
            if (category == kDressGlasses) continue;
            const std::string name = dressCategoryName(category);
            const size_t items = DataAccess::getSecondThumFiles(name).size();
            const std::vector<int> locks =
                DataAccess::getSecondScrollLockedStateVector(g_selectArchiveNo, "DressUp_" + name);
            int chosen = -1;
            int chosenValue = 0;
            for (size_t p = 0; p < items; ++p) {
                const int state = p < locks.size() ? locks[p] : 0;
                if (state == SelectUILayer::kLockedLevelReward || state == SelectUILayer::kLockedClothGame)
                    continue;
                const int value = itemValue(level, styles, category, static_cast<int>(p));
                if (chosen < 0 || value > chosenValue) {
                    chosen = static_cast<int>(p);
                    chosenValue = value;
                }
            }
            // An accessory that adds nothing is left off.
            best[category] = chosenValue > 0 || !isToggled(category) ? chosen : -1;
            bestValue[category] = best[category] < 0 ? 0 : chosenValue;
        }
        // One of coat and pants, a dress or a cloth: whichever scores more.
        const int separates = bestValue[kDressCoat] + bestValue[kDressPants];
        const int dressValue = bestValue[kDressDress];
        const int clothValue = bestValue[kDressCloth];
        if (separates >= dressValue && separates >= clothValue) {
            best[kDressDress] = best[kDressCloth] = -1;
        } else if (dressValue >= clothValue) {
            best[kDressCoat] = best[kDressPants] = best[kDressCloth] = -1;
        } else {
            best[kDressCoat] = best[kDressPants] = best[kDressDress] = -1;
        }
        return {best, totalGetScoreCount(0, best, level)};
    }

    /// The girl dressed in the level's best outfit of owned items by taps in the chooser (which must be
    /// open), "next" offered; fails when that outfit is short of three stars.
    void dressForThreeStars(const std::string& level) {
        const Outfit target = bestOutfit(level, outfit());
        const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level);
        ASSERT_TRUE(row) << "no level row " << level;
        ASSERT_GE(target.score, row->star3Score)
            << "P006DressUp " << level << ": no outfit of owned items reaches three stars";
        // The body first: coat and pants take a dress off, a dress takes them off.
        const int order[] = {kDressHair,     kDressCoat,     kDressPants,    kDressDress,
                             kDressCloth,    kDressSocks,    kDressShoe,     kDressTiara,
                             kDressEarrings, kDressNecklace, kDressBracelet, kDressBag};
        for (int category : order) {
            const int wearing = outfit()[category];
            const int wanted = target.dress[category];
            // Coat, pants, dress and cloth come off with the one of them put on.
            if (wanted == wearing || (wanted < 0 && !isToggled(category))) continue;
            const std::string name = dressCategoryName(category);
            // An accessory comes off by a tap on the one worn.
            ASSERT_NO_FATAL_FAILURE(tapItem(name, wanted >= 0 ? wanted : wearing));
            _game.runFor(0.3);
            ASSERT_EQ(outfit()[category], wanted)
                << "P006DressUp " << level << ": the " << name << " thumbnail "
                << (wanted >= 0 ? wanted : wearing) << " did not change the girl";
        }
        // "next" comes at the second change; a hair tapped again is one.
        while (!GameTest::isShown("next") && dressUp()->getDressChangeCount() < 2) {
            ASSERT_NO_FATAL_FAILURE(tapItem("hair", target.dress[kDressHair]));
            _game.runFor(0.3);
        }
        ASSERT_TRUE(GameTest::isShown("next")) << "P006DressUp " << level << ": \"next\" was not offered";
        ASSERT_EQ(outfit(), target.dress)
            << "P006DressUp " << level << ": the girl is not in the chosen outfit";
    }

    /// From the dress-up game's loading (the level dialog's start, or the opening story) to its show:
    /// the front talk skipped, the girl dressed for three stars, "next", the score counted up and the
    /// level's show scene running with the three stars.
    void winDressUp(const std::string& level) {
        ASSERT_TRUE(_game.runUntilScene(kGameDressUp, 1800)) << "the dress-up game of " << level;
        ASSERT_TRUE(dressUp());
        ASSERT_EQ(g_playerLevelString, level) << "P006DressUp: the level played";
        const GameNumber show = g_gotoNextSceneWithDressFinished;
        ASSERT_NO_FATAL_FAILURE(startDressing());
        ASSERT_NO_FATAL_FAILURE(dressForThreeStars(level));
        const int expected = bestOutfit(level, outfit()).score;
        ASSERT_TRUE(_game.tap("next"));
        EXPECT_EQ(dressUp()->getTotalScore(), expected) << "P006DressUp " << level << ": the score";
        EXPECT_EQ(dressUp()->getWinStarCount(), 3) << "P006DressUp " << level << ": the stars";
        ASSERT_TRUE(_game.runUntilScene(show, 1800))
            << "P006DressUp " << level << ": the score led to no show";
        EXPECT_EQ(g_showSceneGetStarCount, 3) << level << ": the stars the show found";
    }

private:
    /// The categories whose worn item comes off when it is tapped again.
    static bool isToggled(int category) { return category >= kDressSocks && category != kDressGlasses; }

    /// An item's own score on the level with the bonus it brings as a suggested or special item.
    static int itemValue(const std::string& level, const std::vector<int>& styles, int category, int p) {
        const std::string key = dressItemKey(category, p);
        const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level);
        int bonus = 0;
        if (row && key == row->tipItem1) bonus = kSuggestedItemBonus1;
        if (row && key == row->tipItem2) bonus = kSuggestedItemBonus2;
        if (row && key == row->tipItem3) bonus = kSpecialItemBonus;
        return scoreCalc(0, key, styles) + bonus;
    }

    GameTest& _game;
};

}  // namespace gametest
