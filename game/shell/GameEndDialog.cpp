/*
 * Ends a level: it saves the stars, then shows the result animation, the analytics events and the
 * buttons. init saves and builds but shows nothing; show starts the pop-in, and the dialog's shown
 * callback then runs showWinOrOverSkAndButton. Rewards are split over time: init lists the
 * pictures of items not owned yet in g_showRewardThingVector, and onExit grants the items, so the
 * list is made while ownership is still the old one. Layout nodes may be missing, so their
 * pointers are tested before use.
 */
#include "game/shell/GameEndDialog.h"

#include <algorithm>

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/EventData.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDToolbar.h"

namespace {

constexpr int kLevelCount = 24;
// Three stars for each of the 24 levels: 24 * 3 = 72. The two constants have to change together.
constexpr int kStarsOfAllLevels = 72;
// These two strings are keys in the saved store; renaming one would lose the record and let its
// event be sent again.
constexpr const char* kAllClearanceFlag = "isUmengAllClearance";
constexpr const char* kAll3StarFlag = "isUmengAll3Star";
constexpr const char* kLastLevel = "8-3";

/// The result animation of a star count, its follow-up looped after it (or null) and its event.
struct Result {
    const char* animation;
    const char* idle;
    const char* event;
};
// Indexed directly by star count, so the order is fixed: 0 stars reads "aniTryagain", 2 stars
// reads "aniGreat" and sends "game2star".
constexpr Result kResults[] = {
    {"aniTryagain", nullptr, "gameFail"},
    {"aniGood", nullptr, "game1star"},
    {"aniGreat", nullptr, "game2star"},
    {"aniUnbelivable", "aniUnbelivableidle", "game3star"},
};

bool startsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // without scanning the rest of the text.
    return text.rfind(prefix, 0) == 0;
}

/// The item thumbnail of the level's two-star (three-star) reward.
std::string rewardPicture(const std::string& level, bool threeStar) {
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level);
    // The empty path of an unknown level is later dropped by gameEndRewardPictures.
    if (!row) return std::string();
    return DataAccess::getSecondThumPathByConfigKey(threeStar ? row->star3Reward : row->star2Reward);
}

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

}  // namespace

std::vector<std::string> gameEndRewardPictures(int stars, bool ownsStar2Item, bool ownsStar3Item,
                                               const std::string& star2Picture,
                                               const std::string& star3Picture) {
    std::vector<std::string> pictures;
    // Three stars with neither item owned adds star2Picture in pass 1 and star3Picture in pass 2.
    // If only the two-star item is owned, pass 1 already falls to the last branch and adds
    // star3Picture; pass 2 picks it again and the search below drops the repeat.
    for (int pass = 1; pass <= 2; ++pass) {
        std::string picture;
        if (stars == 2 && pass == 1 && !ownsStar2Item)
            picture = star2Picture;
        else if (stars == 3 && pass == 1 && !ownsStar2Item)
            picture = star2Picture;
        else if (stars == 3 && !ownsStar3Item)
            picture = star3Picture;
        if (!picture.empty() && std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
            pictures.push_back(picture);
    }
    return pictures;
}

// A count of 2 becomes 3 and sends the first event, 5 becomes 6 and sends the second. From 7 the
// next value 8 is cut back to 7, so the count never passes 3 or 6 again and neither event repeats.
No3StarCount nextNo3StarCount(int count) {
    const int next = count + 1;
    if (next == 3) return {next, "3TimesNo3star"};
    if (next == 6) return {next, "6TimesNo3star"};
    return {std::min(next, 7), nullptr};
}

std::string GameEndDialog::umengCountKey(int archive) {
    // Archive 1 gives "umengCount001". The key addresses saved data, so a new format would start
    // the counts afresh.
    return kq::format("umengCount%03i", archive);
}

GameEndDialog* GameEndDialog::create(int stars) {
    auto* dialog = new (std::nothrow) GameEndDialog();
    if (dialog && dialog->init(stars)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

// A layout or dialog that fails to load does not stop the build: the result is still saved and the
// later steps skip what is missing. Only a failing base init returns false.
bool GameEndDialog::init(int stars) {
    if (!KQLayer::init()) return false;
    _starCount = stars;
    KQUtils::hideAds();

    _endJson = LayoutNodes::loadCentred(kLayoutFile, "GameEndDialog");
    if (_endJson) _endDialog = ZDModalDialog::create(_endJson.get(), true);
    if (_endDialog) addChild(_endDialog.get());
    // In front of the dialog's own back key, so the key leads to the town map.
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameMain, nullptr, true); }));

    // Read before savedPlayerArchiveStar, which would otherwise hide that this is the first win. A
    // saved 0 and a result of 1 set the unlock flag; a replay with 2 saved stars leaves it alone.
    const int previous = DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, g_playerLevelString);
    if (previous == 0 && stars > 0) DataAccess::savedIsShowUnlockLevelAni(g_selectArchiveNo, true);
    DataAccess::savedPlayerArchiveStar(g_selectArchiveNo, g_playerLevelString, stars);
    savedShowRewardPathToVector();

    setVisibleWithJsonThing();
    // This only registers the shown callback, which is why it comes before the caller's show().
    dialogShown();
    return true;
}

void GameEndDialog::savedShowRewardPathToVector() {
    g_showRewardThingVector = gameEndRewardPictures(
        _starCount, DataAccess::isGetStar2RewardByThisLevel(g_selectArchiveNo, g_playerLevelString),
        DataAccess::isGetStar3RewardByThisLevel(g_selectArchiveNo, g_playerLevelString),
        rewardPicture(g_playerLevelString, false), rewardPicture(g_playerLevelString, true));
}

// Looks up the nodes once and keeps raw pointers, which stay valid as long as _endJson holds the
// layout. A node that is not found leaves its pointer null.
void GameEndDialog::setVisibleWithJsonThing() {
    const LayoutNodes nodes(_endJson.get(), "GameEndDialog");
    _again = nodes.sprite("again");
    _start = nodes.sprite("start");
    _home = nodes.sprite("home");
    _starSk = nodes.skeleton("starSk");
    _lightSk = nodes.skeleton("lightSk");
    for (engine::Node* node : std::initializer_list<engine::Node*>{_again, _start, _home, _starSk, _lightSk})
        if (node) node->setVisible(false);
    for (int n = 1; n <= 4; ++n) {
        _winParticles[n - 1] = nodes.particle(kq::format("winParticle%03i", n).c_str());
        if (_winParticles[n - 1]) _winParticles[n - 1]->stopSystem();
    }
    if (_lightSk) _lightSk->setLocalZOrder(-1);
    if (_starSk) {
        // The skeleton belongs to the layout this layer holds, so the listener keeps only a weak
        // reference and does nothing once the layer is gone.
        engine::WeakPtr<GameEndDialog> weak(this);
        _starSk->setEventListener([weak](int trackIndex, const engine::skeleton::Event& event) {
            if (GameEndDialog* self = weak.get()) self->onStarSkeletonEvent(trackIndex, event);
        });
    }
}

void GameEndDialog::dialogShown() {
    if (!_endDialog) return;
    engine::WeakPtr<GameEndDialog> weak(this);
    _endDialog->setOnDialogShown([weak](ZDModalDialog*) {
        if (GameEndDialog* self = weak.get()) self->showWinOrOverSkAndButton();
    });
}

void GameEndDialog::show() {
    Common::sound.play("Drinks:007");
    if (_endDialog) _endDialog->show(ZDModalDialogAnimationPop);
}

void GameEndDialog::close() {
    Common::sound.play("Common:006");
    if (_endDialog) _endDialog->close(-1);
    // The removal is timed by the layer's own action rather than by the dialog's close callback,
    // so it does not depend on a dialog being there.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelaySeconds),
                                       engine::RemoveSelf::create()));
}

// Shared by the three public setters. If the layout lacks the button, the callback is dropped.
void GameEndDialog::setButtonOnClick(KQSprite* button, const TouchCallback& callback) {
    if (!button) return;
    button->setOnClick(callback);
    TQUtils::changeSpriteToButtonClickQBreathingAniStyle(button, {});
}

void GameEndDialog::setAgainButtonOnClick(const TouchCallback& callback) {
    setButtonOnClick(_again, callback);
}

void GameEndDialog::setStartButtonOnClick(const TouchCallback& callback) {
    setButtonOnClick(_start, callback);
}

void GameEndDialog::setHomeButtonOnClick(const TouchCallback& callback) {
    setButtonOnClick(_home, callback);
}

void GameEndDialog::showWinOrOverSkAndButton() {
    if (_starSk) _starSk->setVisible(true);
    Common::sound.play(_starCount == 0 ? "Common:019" : "Common:014");
    // Keeps a star count outside 0 to 3 from indexing past kResults; such a count plays no result
    // animation and sends no result event.
    if (_starCount >= 0 && _starCount <= 3) {
        const Result& result = kResults[_starCount];
        if (_starSk) {
            _starSk->playAnimation(result.animation, false, 0);
            // Queued on the same track 0, so the idle loop starts after the result animation
            // instead of replacing it.
            if (result.idle) _starSk->addAnimation(result.idle, true, 0, 0);
        }
        KQUtils::umengEvent1(result.event, g_playerLevelString.c_str());
    }
    if (g_playerLevelString == kLastLevel && _starCount > 0) sendOnce("allClearance", kAllClearanceFlag);
    // init has already saved this game's stars, so the total includes them and the event can go
    // out on the very game that reaches 72.
    if (DataAccess::getPlayerTotalStarCount(g_selectArchiveNo) == kStarsOfAllLevels)
        sendOnce("all3star", kAll3StarFlag);
    // Both this game and the saved best must be other than three stars. Replaying a level with 3
    // saved stars and getting 1 is therefore not counted.
    if (_starCount != 3 &&
        DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, g_playerLevelString) != 3)
        totalUmengWithNTimesNo3Star();
    playButtonShowAni(_again, kAgainButtonDelay);
    playButtonShowAni(_start, kStartButtonDelay);
}

void GameEndDialog::sendOnce(const char* event, const char* flagKey) {
    // Testing the flag first lets the callers ask on every game that qualifies; the flag is
    // written only after the event is sent.
    if (store().getBoolForKey(flagKey, false)) return;
    KQUtils::umengEvent0(event);
    store().setBoolForKey(flagKey, true);
    store().flush();
}

void GameEndDialog::playButtonShowAni(KQSprite* sprite, float delay) {
    if (!sprite) return;
    // Scaled to nothing before being made visible, so the button does not appear at full size
    // during the delay. With a 0.3 s growth, "again" is done at about 2.3 s and "start" at 2.45 s.
    sprite->setScale(0);
    sprite->setVisible(true);
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
}

void GameEndDialog::onStarSkeletonEvent(int, const engine::skeleton::Event& event) {
    // An event without data becomes an empty name, which matches neither prefix.
    const std::string name = event.data ? event.data->name : std::string();
    if (startsWith(name, "faguang")) {
        Common::sound.play("Common:017");
        // The sound has already played here, so a layout without the glow loses only the
        // animation.
        if (!_lightSk) return;
        _lightSk->setVisible(true);
        _lightSk->playAnimation("aniGuang01", false, 0);
        _lightSk->addAnimation("aniGuang02", true, 0, 0);
    } else if (startsWith(name, "xingxing")) {
        Common::sound.play("Common:016");
    }
}

// The archive's counts are saved as one string with "!" after each number, indexed by the level's
// sequence number minus one. With 2 stored for the level, this game sends "3TimesNo3star" and
// saves 3.
void GameEndDialog::totalUmengWithNTimesNo3Star() {
    const std::string key = umengCountKey(g_selectArchiveNo);
    std::string fresh;
    // The default for an archive with nothing saved: "0!" repeated 24 times, one zero for each
    // level.
    for (int i = 0; i < kLevelCount; ++i) fresh += "0!";
    std::vector<int> counts = TQUtils::getIntVertorByString(store().getStringForKey(key, fresh), "!");
    // A short saved list counts the levels after it as never played.
    if (counts.size() < static_cast<size_t>(kLevelCount)) counts.resize(kLevelCount, 0);
    // A sequence number of 0 gives index -1, which is refused below before any count is touched or
    // saved.
    const int index = DataAccess::getLevelSequenceNoByLevelString(g_playerLevelString) - 1;
    if (index < 0 || index >= static_cast<int>(counts.size())) {
        engine::log("TQ : GameEndDialog: no game count for the level \"%s\"", g_playerLevelString.c_str());
        return;
    }
    const No3StarCount next = nextNo3StarCount(counts[index]);
    if (next.event) KQUtils::umengEvent1(next.event, g_playerLevelString.c_str());
    counts[index] = next.count;
    TQUtils::savedUserDefaultStringByIntVector(key, counts, "!");
}

void GameEndDialog::onEnterTransitionDidFinish() {
    KQLayer::onEnterTransitionDidFinish();
    // The emitters were stopped while building; they restart only for a win, once the scene
    // transition is over, and stay stopped after a lost game.
    if (_starCount <= 0) return;
    for (engine::ParticleSystemQuad* particles : _winParticles)
        if (particles) particles->resetSystem();
}

void GameEndDialog::onExit() {
    KQLayer::onExit();
    // Granting waits until the layer leaves the scene, after init has used the earlier ownership
    // to choose the reward pictures.
    DataAccess::savedGetReward(g_selectArchiveNo, g_playerLevelString, _starCount);
}
