#pragma once

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

class KQLayerJson;
class ZDModalDialog;

/// The modal tips of how to dress for g_playerLevelString ("game/json/dressTipsLayer.json"): a title,
/// a tips text and the thumbnails of the level's two suggested items ("suggest001", "suggest002") and
/// of its special item ("rewardWhithSpecial"). It shows itself when made. "close", a touch outside it
/// or the back key close it; the layer removes itself 1.0 s later, or with setClosedGotoMainScene(true)
/// the town map follows at once. Main thread only.
class DressTipsDialog : public KQLayer {
public:
    static constexpr const char* kLayoutFile = "game/json/dressTipsLayer.json";
    static constexpr float kRemoveDelaySeconds = 1.0f;

    /// Built, shown and autoreleased; null when it cannot be allocated or its build fails. The
    /// caller adds it to its scene.
    static DressTipsDialog* create();
    bool init() override;

    void setClosedGotoMainScene(bool gotoMain) { _closedGotoMainScene = gotoMain; }
    bool isClosedGotoMainScene() const { return _closedGotoMainScene; }

    KQLayerJson* getTipsJson() const { return _tipsJson.get(); }
    ZDModalDialog* getTipsDialog() const { return _tipsDialog.get(); }

private:
    void onDressTipsDialogClosed();

    engine::RefPtr<KQLayerJson> _tipsJson;
    engine::RefPtr<ZDModalDialog> _tipsDialog;
    bool _closedGotoMainScene = false;
};
