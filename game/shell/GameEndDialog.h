#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class ParticleSystemQuad;
namespace skeleton {
struct Event;
}
}  // namespace engine

class KQLayerJson;
class KQSkeletonAnimation;
class KQSprite;
class ZDModalDialog;

/// Which reward pictures a game-end dialog lists for the reveal: for 2 stars the two-star item's
/// picture unless it is owned; for 3 stars also the three-star item's unless it is owned; none
/// otherwise. Two-star first, no repeats, empty paths left out.
std::vector<std::string> gameEndRewardPictures(int stars, bool ownsStar2Item, bool ownsStar3Item,
                                               const std::string& star2Picture,
                                               const std::string& star3Picture);

/// The next value of a level's count of games ended below three stars, and the analytics event the
/// count sends: "3TimesNo3star" at 3, "6TimesNo3star" at 6, nothing otherwise; the count stops at 7.
struct No3StarCount {
    int count;
    const char* event;
};
No3StarCount nextNo3StarCount(int count);

/// The modal dialog that ends every level ("game/json/end.json"), made with the stars earned (0 to 3)
/// for g_playerLevelString of archive g_selectArchiveNo. Building it saves the result at once: the
/// level's stars (only ever raised), the town map's unlock-animation flag on a first win, and the
/// reward pictures of g_showRewardThingVector. Shown, it plays the result animation of its stars
/// ("starSk", with the glow "lightSk" at its "faguang" event), sends the result's analytics events and
/// pops in "again" (2.0 s) and "start" (2.15 s); "home" never shows. The caller sets what the buttons
/// do. The back key goes to the town map. Leaving the scene grants the level's reward items (two stars
/// the two-star item, three both). Main thread only.
///
///   auto* end = GameEndDialog::create(stars);
///   scene->addChild(end, 1000);
///   end->show();
///   end->setAgainButtonOnClick([](engine::Node*, KQTouchEvent*) { ... });
///   end->setStartButtonOnClick([end](engine::Node*, KQTouchEvent*) { end->close(); ... });
class GameEndDialog : public KQLayer {
public:
    static constexpr const char* kLayoutFile = "game/json/end.json";
    /// The layer removes itself this long after close().
    static constexpr float kRemoveDelaySeconds = 2.0f;
    static constexpr float kAgainButtonDelay = 2.0f;
    static constexpr float kStartButtonDelay = 2.15f;

    /// Built (saving the result) and autoreleased; null only when it cannot be allocated.
    static GameEndDialog* create(int stars);
    using KQLayer::init;
    virtual bool init(int stars);

    /// "Drinks:007" and the pop-in; the caller adds the dialog to its scene first.
    void show();
    /// "Common:006", the close with the show's animation, and the layer's removal 2.0 s later.
    void close();
    /// The callback becomes the button's click callback, and the button gets the breathing press.
    void setAgainButtonOnClick(const TouchCallback& callback);
    void setStartButtonOnClick(const TouchCallback& callback);
    void setHomeButtonOnClick(const TouchCallback& callback);

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    int getStarCount() const { return _starCount; }
    KQLayerJson* getEndJson() const { return _endJson.get(); }
    ZDModalDialog* getEndDialog() const { return _endDialog.get(); }

    /// The saved key of the per-level count of games below three stars, for an archive.
    static std::string umengCountKey(int archive);

private:
    /// Hides the buttons and skeletons, stops the particles, puts the glow behind the result.
    void setVisibleWithJsonThing();
    void dialogShown();
    void showWinOrOverSkAndButton();
    void playButtonShowAni(KQSprite* sprite, float delay);
    void onStarSkeletonEvent(int trackIndex, const engine::skeleton::Event& event);
    void savedShowRewardPathToVector();
    /// The per-level count, saved back, with its events.
    void totalUmengWithNTimesNo3Star();
    /// Sends an analytics event once per installation, recorded under flagKey.
    static void sendOnce(const char* event, const char* flagKey);
    void setButtonOnClick(KQSprite* button, const TouchCallback& callback);

    engine::RefPtr<KQLayerJson> _endJson;
    engine::RefPtr<ZDModalDialog> _endDialog;
    int _starCount = 0;

    // Layout nodes (owned by the layout).
    KQSprite* _again = nullptr;
    KQSprite* _start = nullptr;
    KQSprite* _home = nullptr;
    KQSkeletonAnimation* _starSk = nullptr;
    KQSkeletonAnimation* _lightSk = nullptr;
    engine::ParticleSystemQuad* _winParticles[4] = {};
};
