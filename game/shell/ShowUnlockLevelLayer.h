#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

class KQLayerJson;
class ZDModalDialog;

/// The forms of the locked-level tip.
enum UnlockLevelStyle : int {
    /// A banner asking to clear the previous level; not modal.
    kUnlockLevelStylePreLevel = 0,
    /// The star-gate dialog: previous level cleared, and stars enough.
    kUnlockLevelStyleStarGate = 1,
};

/// The stars a level's gate needs in all: 12 for level 7, 33 for 13, 54 for 19, 0 for every other
/// level number.
int getUnlockStarGateNeed(int level);

/// Why a level on the town map cannot be played yet ("game/json/unlockLevelLayer.json"), made with the
/// string of the level before the tapped one and the tapped level's number (1 to 24). Style 0: a banner
/// fades in for 0.3 s, stays 2 s, fades out, then the layer closes (callback at once, removal 2 s
/// later). Style 1: a modal dialog with the previous level's digits, the gate's need, the player's
/// total and a tick for each condition; "close", a touch outside it or the back key close it, all
/// running the same close once: "Common:006", the close callback at once, the layer's removal 2 s
/// later, and the banner advert it hid shown again. Main thread only.
class ShowUnlockLevelLayer : public KQLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "game/json/unlockLevelLayer.json";
    static constexpr float kRemoveDelaySeconds = 2.0f;

    /// Built (any other style builds nothing) and autoreleased; null only when it cannot be allocated.
    /// The caller adds it (the map at z order 1000) and sets the close callback.
    static ShowUnlockLevelLayer* create(int style, const std::string& preLevelString, int level);
    using KQLayer::init;
    virtual bool init(int style, const std::string& preLevelString, int level);

    /// Replaces the callback the close runs (the map clears its reference to the layer there).
    void setOnCloseCallBack(const Callback& callback) { _onCloseCallBack = callback; }
    /// Closes once: the dialog (style 1) with "Common:006", the callback, the removal 2 s later.
    void closeLayer();

    int getDialogStyle() const { return _dialogStyle; }
    const std::string& getPreLevelString() const { return _preLevelString; }
    int getClickedLevel() const { return _clickedLevel; }
    KQLayerJson* getUnlockJson() const { return _unlockJson.get(); }
    ZDModalDialog* getUnlockModalDialog() const { return _unlockModalDialog.get(); }

private:
    void showOnlyUnlockPreLevelLayer();
    void showUnlockPreLevelAndGetStarCountLayer();
    void initDialogMessage();
    void changePreLevelPic();
    void changeStarCount();
    /// Shows one part of the layout and hides the other.
    void showPart(const char* shown, const char* hidden);

    engine::RefPtr<KQLayerJson> _unlockJson;
    engine::RefPtr<ZDModalDialog> _unlockModalDialog;
    int _dialogStyle = 0;
    Callback _onCloseCallBack;
    std::string _preLevelString;
    int _clickedLevel = 1;
    bool _adsWereVisible = false;
    /// closeLayer ran.
    bool _closed = false;
};
