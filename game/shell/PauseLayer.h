#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

class KQLayerJson;
class KQTouchEvent;
class ZDModalDialog;

/// The modal pause dialog of the timed games ("game/json/pause_win001.json"). The progress bar's pause
/// button makes a new one for every press, shows it and gives it a closed callback. "playButton" (or
/// the back key) closes it, running the closed callback as the closing starts; the dialog removes
/// itself 0.7 s later and the layer 2 s later. "homeButton" goes to the town map without closing it
/// and without the callback. Main thread only.
class PauseLayer : public KQLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "game/json/pause_win001.json";
    /// The layer removes itself this long after its dialog starts closing.
    static constexpr float kRemoveDelaySeconds = 2.0f;

    /// Built (building always succeeds) and autoreleased; the caller adds it and calls showPauseLayer.
    static PauseLayer* create();
    bool init() override;

    /// "Common:007" and the pop-in.
    void showPauseLayer();
    /// Replaces the callback run when the dialog starts closing.
    void pauseLayerOnClosedCallBack(const Callback& callback) { _closedCallBack = callback; }
    /// "Common:006" and the close with the show's animation.
    void resumeButtonOnClick(engine::Node* node, KQTouchEvent* event);
    /// "Common:002" and the town map, through the loading scene with an advert allowed.
    void homeButtonOnClick(engine::Node* node, KQTouchEvent* event);

    KQLayerJson* getPauseJson() const { return _pauseJson.get(); }
    ZDModalDialog* getPauseDialog() const { return _pauseDialog.get(); }

private:
    void onPauseDialogClosed();

    engine::RefPtr<KQLayerJson> _pauseJson;
    engine::RefPtr<ZDModalDialog> _pauseDialog;
    Callback _closedCallBack;
};
