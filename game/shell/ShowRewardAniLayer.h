#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

class KQLayerJson;
class KQSkeletonAnimation;
class KQSprite;
class KQTouchEvent;
class ZDModalDialog;

/// The modal overlay that reveals the rewards just won, one per tap ("game/json/showRewardAniLayer.json"):
/// the pictures of g_showRewardThingVector in order, each popping out of the gift with a light and
/// particles 0.8 s after the overlay entered and after each tap; taps count only while a picture waits,
/// pulsing. The tap after the last picture, or the back key at any time, goes on to the town map. A
/// picture that does not load is skipped; with nothing left to show the town map follows at once.
/// Main thread only.
class ShowRewardAniLayer : public KQLayer {
public:
    static constexpr const char* kLayoutFile = "game/json/showRewardAniLayer.json";
    /// The first reveal starts this long after the overlay entered.
    static constexpr float kFirstRevealDelay = 0.8f;

    /// Built and shown for a save slot, a level and its stars (stored, not read), autoreleased; null
    /// only when it cannot be allocated. The caller adds it to the running scene.
    static ShowRewardAniLayer* create(int archiveNo, const std::string& levelString, int stars);
    using KQLayer::init;
    virtual bool init(int archiveNo, const std::string& levelString, int stars);

    /// Whether the index of the reward on show is past the list's end.
    bool isShowAllReward() const;
    /// Reveals the reward at the index (skipping pictures that do not load).
    void playRewardAni();
    /// A tap: the next reward, or the town map after the last.
    void rewardLayerOnTouchClick(engine::Node* node, KQTouchEvent* event);

    void onEnterTransitionDidFinish() override;

    int getArchiveNo() const { return _archiveNo; }
    const std::string& getLevelString() const { return _levelString; }
    int getStarCount() const { return _starCount; }
    int getShownIndex() const { return _shownIndex; }
    KQSprite* getRewardSprite() const { return _rewardSprite.get(); }
    KQLayerJson* getRewardAniJson() const { return _rewardAniJson.get(); }
    ZDModalDialog* getRewardAniModalDialog() const { return _rewardAniModalDialog.get(); }

private:
    /// Whether a tap on the overlay counts. Off, taps are still caught (the scene beneath never
    /// hears them) and do nothing.
    void setTouchesOn(bool on);
    void onRevealShown();
    static void gotoTownMap();

    engine::RefPtr<KQLayerJson> _rewardAniJson;
    engine::RefPtr<ZDModalDialog> _rewardAniModalDialog;
    int _archiveNo = 1;
    std::string _levelString = "1-1";
    int _starCount = 0;
    int _shownIndex = 0;
    bool _acceptsTaps = false;
    engine::RefPtr<KQSprite> _rewardSprite;

    // Layout nodes (owned by the layout).
    engine::Node* _giftInitPos = nullptr;
    KQSkeletonAnimation* _giftLightSk = nullptr;
    KQSkeletonAnimation* _giftLightSk01 = nullptr;
};
