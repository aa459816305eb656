#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"
#include "game/shell/GameGlobals.h"

class KQLayerJson;
class KQTouchEvent;
class ZDModalDialog;

/// The GameNumber a level's start leads to by the game name of its row in the level table, and the
/// show scene that follows the dress-up scene for the five show games (0 for the others).
struct LevelGameRoad {
    GameNumber scene;
    int showAfterDressUp;
};
/// Scene 0 for a game name that names no game.
LevelGameRoad levelGameRoad(const std::string& gameName);

/// The modal dialog of a tapped open level on the town map ("game/json/rewardDialog.json"): the
/// chapter and level digits, the level's two reward items (two and three stars) with a mark on those
/// already owned, "back" (closes) and "start" (records the level as g_playerLevelString and moves,
/// through the loading scene, to the scene of the level's game; a show game goes to the dress-up scene
/// first and names the show that follows it). The start leaves the dialog open; the next scene
/// replaces it. Closing plays "Common:006" and removes the layer 2 s later. Main thread only.
class RewardShowDialog : public KQLayer {
public:
    static constexpr const char* kLayoutFile = "game/json/rewardDialog.json";
    static constexpr float kRemoveDelaySeconds = 2.0f;
    static constexpr float kMissingPictureFontSize = 36;

    /// Built for a level string ("6-2") and autoreleased; null only when it cannot be allocated. The
    /// caller adds it (the map at z order 1000) and calls show().
    static RewardShowDialog* create(const std::string& levelString);
    using KQLayer::init;
    virtual bool init(const std::string& levelString);

    /// "Common:007" and the pop-in.
    void show();
    /// Closes with the show's animation.
    void close();
    void exitButtonOnClick(engine::Node* node, KQTouchEvent* event);
    void startButtonOnClick(engine::Node* node, KQTouchEvent* event);
    /// The item's thumbnail file, or "" when there is no such file.
    static std::string getRewardSpritePath(const std::string& itemKey);

    const std::string& getLevelString() const { return _levelString; }
    KQLayerJson* getRewardJson() const { return _rewardJson.get(); }
    ZDModalDialog* getRewardModalDialog() const { return _rewardModalDialog.get(); }

private:
    /// Fills the layout: digits, button texts, the two rewards.
    void initDialogMessage();

    engine::RefPtr<KQLayerJson> _rewardJson;
    engine::RefPtr<ZDModalDialog> _rewardModalDialog;
    std::string _levelString;
};
