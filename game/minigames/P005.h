#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/KQSprite.h"
#include "game/shell/MotionStreakEx.h"
#include "game/shell/PBase.h"
#include "game/shell/ProgressBarLayer.h"

namespace engine {
class Label;
class Node;
class ParticleSystemQuad;
}  // namespace engine

class GameEndDialog;
class KQLayer;
class KQLayerJson;
class KQSkeletonAnimation;
class KQTouchEvent;

/// The music and dance game of chapter 2 ("game/json/music.json"). Three target pictures show at the
/// top; dance buttons bearing the five pictures are thrown up from five spots and fall back; the
/// player swipes across (or taps) the buttons that bear a target picture, against the clock. Each
/// target needs its number of hits from the music settings table and lights its star when they are
/// made; a button of another picture is a miss that locks the game for 1.5 s. When the time is up, or
/// as soon as the third star lights, three dancers perform (with one star or more), the closing talk
/// plays and the game-end dialog shows the stars.
///
/// The road: the opening talk (1 s after entering), the how-to-play dialog (closed by "off" or after
/// 5 s), the target show (2 s), the countdown (4 s), play under the timer (the pause button freezes it),
/// the end, the dance show, the closing talk, the game-end dialog. The back key leads to the town map
/// at any time. The scene's sources split by step: P005.cpp (building), P005Opening.cpp (talk, how to
/// play, targets, countdown), P005Dance.cpp (waves, touches, hits and misses, the count and the stars)
/// and P005Ending.cpp (pause, the end, the dance show, the closing talk, the game-end dialog). Main
/// thread only.
class P005 : public PBase {
public:
    static constexpr const char* kLayoutFile = "game/json/music.json";
    static constexpr const char* kHowToPlayFile = "game/json/music_win001.json";
    /// Where the overlays go: the talks, the dialogs, the timer, the trail and the lock-out sign.
    static constexpr int kOverlayZOrder = 1000;
    /// The scene's pending next wave of dance buttons.
    static constexpr int kNextWaveActionTag = 5325;
    /// The countdown's steps, on the sprite "countdown".
    static constexpr int kCountdownActionTag = 5326;
    static constexpr float kHowToPlayAutoCloseSeconds = 5;
    /// From the target show to the countdown.
    static constexpr float kTargetShowSeconds = 2;
    /// How often the waves grow harder.
    static constexpr float kDifficultyStepSeconds = 7;
    /// From the end of play to the dance show or the game-end dialog.
    static constexpr float kEndingDelaySeconds = 1;
    /// How long the dance show lasts beyond one turn of the dance.
    static constexpr float kDanceShowExtraSeconds = 2;
    /// How long a miss locks the game.
    static constexpr float kMissLockSeconds = 1.5f;
    /// The trail under the finger.
    static constexpr float kTrailFadeSeconds = 0.5f;
    static constexpr float kTrailMinSegment = 10;
    static constexpr float kTrailWidth = 16;
    static constexpr const char* kTrailTexture = "game/04_music/quad_dot.png";

    /// Queues the game's layouts and the talk layout with the preloader.
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() const override { return kGameMusic; }
    /// The scene base, the music, the fields, the layout (with the targets, the timer and the opening
    /// talk).
    bool init() override;
    /// The scene base's hook, then the opening talk 1 s later.
    void onEnterTransitionDidFinish() override;

    // ---- Building

    void initVariable();
    /// Loads the layout and looks its nodes up once; then the title, the back key, the game set-up and
    /// the opening talk.
    void initSceneJson(const char* file) override;
    /// Draws the targets with their counts, wires the touch surface (disabled), sets up the timer
    /// (stopped) and hides the countdown and the dance show.
    void initWithScore();

    // ---- Opening (P005Opening.cpp)

    /// The how-to-play dialog over the scene, closed by "off" or after autoCloseDelay seconds; its
    /// closing starts the target show.
    void showHowToPlayDialog(float autoCloseDelay);
    /// The target panel with its icons growing in, then 2 s later the countdown.
    void playTaskShowAni();
    /// One step of the countdown (3, 2, 1, "go"), each a second; done runs after the last.
    void showCountdownAni(const std::function<void()>& done);

    // ---- Play (P005Dance.cpp)

    /// Throws one wave and schedules the next after waveInterval.
    void startThrowDanceButton();
    /// Every 7 s from now on one step harder.
    void refreshInitDanceVariable();
    void difficultyRampStep();
    /// A button's rise and fall with two turns; it leaves the list and the scene 2.9 s after it rose.
    void playButtonInAndOutScreenAni(KQSprite* button, float moveTime, float rotateTime, float angle);
    /// Drops the list's hold on button; a button not listed is ignored.
    void removeDanceButtonToVector(KQSprite* button);
    bool touchLayerOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool touchLayerOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void touchLayerOnTouchEnded(engine::Node* node, KQTouchEvent* event);
    /// The oldest listed, enabled button under the touch reacts (a hit or a miss); at most one.
    void checkDanceButtonEvent(KQTouchEvent* event);
    void playCheckDanceButtonAni(KQSprite* button);
    void playRightDanceButtonSound();
    void changeRightDanceButtonPic(KQSprite* button);
    /// With show, a light around button that grows to scale in time and goes.
    void showRightDanceButtonLight(KQSprite* button, float time, bool show, float scale);
    /// After a miss: the game locked for time seconds (nothing while a lock-out runs), with the sign
    /// and a shake of the layout.
    void playNoTouchAni(float time);
    /// One more hit on target (1 to 3); its star when the count is reached.
    void refreshScore(int target);
    void showFinishScoreStarAni(int star);

    // ---- Pause and end (P005Ending.cpp)

    void pauseShow();
    void pauseClose();
    void pauseThrowDanceButton();
    void resumeThrowDanceButton();
    /// Ends play (time out or third star), once per game: no more waves, the touch surface off, then
    /// 1 s later the dance show or, without a star, the game-end dialog.
    void timeFinished();
    void stopThrowDanceButton();
    /// The lit stars, 0 to 3.
    int getPlayerWinStarCount() const;
    void playModelDanceAni();
    void setVisibleWithDanceModel(bool visible);
    /// The closing talk over layout, once; the game-end dialog when it closes.
    void showPeopleTalkWithGameEnded(KQLayerJson* layout);
    /// After delay seconds the game-end dialog with stars.
    void showWinGameDialog(float delay, int stars);

    // ---- What the game shows (for the scene's tests)

    const std::vector<int>& getTargetPictures() const { return _targetPictures; }
    const std::vector<int>& getTargetCounts() const { return _targetCounts; }
    const std::vector<int>& getCurrentCounts() const { return _currentCounts; }
    const std::vector<engine::RefPtr<KQSprite>>& getLiveDanceButtons() const { return _liveDanceButtons; }
    int getButtonsPerWave() const { return _buttonsPerWave; }
    float getWaveInterval() const { return _waveInterval; }
    int getCountdownValue() const { return _countdownValue; }
    ProgressBarLayer* getProgressBar() const { return _progressBar.get(); }
    MotionStreakEx* getStreak() const { return _streak.get(); }
    bool isGameFinished() const { return _gameFinished; }

private:
    /// The nodes of the layout, looked up once.
    void findLayoutNodes();
    /// The countdown's end: waves, difficulty steps, timer and touches start.
    void startPlay();
    /// The opening talk's end: the music of play and the how-to-play dialog.
    void onOpeningTalkClosed();
    /// A settings row of the level, truncated; 0 (logged) when the table lacks it.
    static int readSettingsInt(const std::string& key);
    void showWinGameDialogButtons(GameEndDialog* dialog, int stars);

    // Fields of the game.
    std::vector<int> _targetPictures;
    float _throwMoveTime = 1.2f;
    float _throwRotateTime = 1.2f;
    float _waveInterval = 1.3f;
    int _buttonsPerWave = 1;
    engine::WeakPtr<MotionStreakEx> _streak;
    std::vector<engine::RefPtr<KQSprite>> _liveDanceButtons;
    int _noteIndex = 0;
    int _cheerCount = 0;
    std::vector<int> _targetCounts;
    std::vector<int> _currentCounts;
    int _countdownValue = 3;
    engine::WeakPtr<ProgressBarLayer> _progressBar;
    /// timeFinished has run: play is over for this game.
    bool _gameFinished = false;
    /// The closing talk has started.
    bool _closingTalkStarted = false;

    // Layout nodes (owned by the layout).
    engine::Label* _title = nullptr;
    KQSprite* _musicLabel = nullptr;
    KQSprite* _targetIcons[3] = {};
    engine::Label* _willGetLabels[3] = {};
    engine::Label* _nowGetLabels[3] = {};
    KQSprite* _stars[3] = {};
    KQLayer* _touchLayer = nullptr;
    KQSprite* _spots[5] = {};
    KQSprite* _countdown = nullptr;
    KQSkeletonAnimation* _dancers[3] = {};
    engine::ParticleSystemQuad* _stageLight = nullptr;
    engine::Node* _danceBg = nullptr;
    engine::ParticleSystemQuad* _streamers[6] = {};
};
