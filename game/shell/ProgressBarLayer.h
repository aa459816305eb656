#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class KQLayerJson;
class KQSprite;
class KQTouchEvent;

/// The overlay of the timed and scored games ("game/json/progressBar.json"; the scenes add it at z
/// order 1000): a countdown in whole seconds (two digits and a ring that empties, with a light riding
/// it), a side bar filling upwards with a light on its edge, a top bar filling rightwards, three star
/// marks on each bar, and a pause button that opens the pause overlay. The scene owns score, time and
/// stars; the overlay shows them, ticks the countdown once a second and calls the scene back when the
/// time is up and around a pause. Callbacks are stored by value, replacing earlier ones; empty ones
/// are skipped. A part whose layout nodes are missing does nothing. Main thread only.
///
///   auto* bar = ProgressBarLayer::create();
///   scene->addChild(bar, 1000);
///   bar->setVisibleOnlyWithSideProgress(true);
///   bar->setTotalTime(60);
///   bar->setProgressBarStarPos(1, 30);  // star 1 at 30 % of the bar ...
///   bar->setTimeEndCallBack([this] { onTimeUp(); });
///   bar->startTimer();
///   bar->setProgressBarPercentage(score * 100.0f / maxScore, 0.3f, true);
///   bar->showProgressBarStar(1);
class ProgressBarLayer : public KQLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "game/json/progressBar.json";
    /// The repeating tick of the countdown, on "timerFrame".
    static constexpr int kCountdownTag = 4351;

    /// Built and autoreleased; null when building fails.
    static ProgressBarLayer* create();
    bool init() override;

    // ---- Countdown

    /// Sets the length and the time left to seconds, shows them and fills the ring at once.
    void setTotalTime(int seconds);
    /// Ticks once a second from now on; a countdown already ticking is stopped first.
    void startTimer();
    /// Holds the tick, the ring and the light exactly where they are; resumeTimer goes on from there.
    void pauseTimer();
    void resumeTimer();
    void setTimeEndCallBack(const Callback& callback) { _timeEndCallBack = callback; }
    /// Takes seconds off the time left (never below 0; shown at the next tick) and floats a "-n" label
    /// away from the countdown.
    void cutTime(int seconds);
    /// The two digits: n / 10 and n % 10 (held at 0 below 0).
    void showTimerNumber(int n);
    /// Where the light sits on the ring at percent (100 and 0 at the top, 75 on the right).
    engine::Vec2 getTimerLightPos(float percent) const;
    /// The ring and its light to percent, gliding over duration seconds when it is above 0.
    void setTimerBarPercentage(float percent, float duration);
    /// The world position of "timerFrame".
    engine::Vec2 getTimerWorldPos() const;
    int getTotalTime() const { return _totalTime; }
    int getRemainingTime() const { return _remainingTime; }

    // ---- Side bar

    /// Fills the side bar to percent (held to 0..100) over duration seconds (at once when 0 or less)
    /// with the light on its edge; a glide with playSound restarts "Common:008".
    void setProgressBarPercentage(float percent, float duration, bool playSound);
    /// Places the mark of star (1 to 3) at percent of the side bar.
    void setProgressBarStarPos(int star, int percent);
    /// Lights star (1 to 3) once, with its sound and animation; -1 darkens all three again.
    void showProgressBarStar(int star) { setVisibleWithProgressStar(star); }
    void setVisibleWithProgressStar(int star);
    KQSprite* getProgressBar() const { return _sideFrame; }

    // ---- Top bar

    /// As the side bar's, without a light.
    void setTopProgressBarPercentage(float percent, float duration, bool playSound);
    /// Places the mark of star (1 to 3) at percent of the top bar (the third 20 points further left).
    void setTopProgressBarStarPos(int star, int percent);
    void showTopProgressBarStar(int star) { setVisibleWithTopProgressStar(star); }
    void setVisibleWithTopProgressStar(int star);

    // ---- Which parts show

    void setVisibleWithTimer(bool visible);
    void setVisibleWithPause(bool visible);
    /// Both bars.
    void setVisibleWithProgress(bool visible);
    /// One bar with this value, the other hidden.
    void setVisibleOnlyWithTopProgress(bool visible);
    void setVisibleOnlyWithSideProgress(bool visible);

    // ---- Pause

    /// Run when the pause overlay opens and at the moment it starts closing.
    void showPauseLayerCallBack(const Callback& callback) { _showPauseCallBack = callback; }
    void closePauseLayerCallBack(const Callback& callback) { _closePauseCallBack = callback; }
    /// Opens a new pause overlay on this overlay.
    void pauseButtonOnClick(engine::Node* node, KQTouchEvent* event);

    // ---- What it shows (for the scenes' tests and the scenes that read it)

    KQLayerJson* getBarJson() const { return _barJson.get(); }
    engine::ProgressTimer* getSideProgressTimer() const { return _sideProgressTimer.get(); }
    engine::ProgressTimer* getTopProgressTimer() const { return _topProgressTimer.get(); }
    engine::ProgressTimer* getCountdownTimer() const { return _countdownTimer.get(); }
    engine::Node* getSideProgressLight() const { return _sideProgressLight; }
    KQSprite* getTimeLight() const { return _timeLight; }

private:
    void buildSideBar(const engine::Size& window);
    void buildTopBar(const engine::Size& window, const engine::Vec2& origin, const engine::Size& visible);
    void buildCountdown(const engine::Vec2& origin, const engine::Size& visible);
    void buildPauseButton(const engine::Vec2& origin, const engine::Size& visible);
    /// One tick: a second less, the digits, the ring, the sounds, and the end at 0.
    void refreshShowTimer();
    /// star's sprite of a bar lit (or all three darkened for -1).
    void lightStar(KQSprite* const stars[3], int star);
    /// Stops "Common:008" and plays it again.
    static void restartFillSound();

    engine::RefPtr<KQLayerJson> _barJson;
    engine::RefPtr<engine::ProgressTimer> _sideProgressTimer;
    engine::RefPtr<engine::ProgressTimer> _topProgressTimer;
    engine::RefPtr<engine::ProgressTimer> _countdownTimer;

    // Layout nodes (owned by the layout).
    engine::Node* _sideProgressLight = nullptr;
    KQSprite* _timeLight = nullptr;
    engine::Node* _timerFrame = nullptr;
    engine::Node* _ringSprite = nullptr;
    engine::Label* _tenNumber = nullptr;
    engine::Label* _oneNumber = nullptr;
    engine::Label* _cutTimeLabel = nullptr;
    KQSprite* _sideFrame = nullptr;
    engine::Sprite* _sideFill = nullptr;
    KQLayer* _sideMarks[3] = {};
    KQSprite* _sideStars[3] = {};
    KQSprite* _topFrame = nullptr;
    KQLayer* _topMarks[3] = {};
    KQSprite* _topStars[3] = {};
    KQSprite* _pauseButton = nullptr;

    int _totalTime = 0;
    int _remainingTime = 0;
    float _lightRadius = 0;
    Callback _timeEndCallBack;
    Callback _showPauseCallBack;
    Callback _closePauseCallBack;
};
