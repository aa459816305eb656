#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/shell/PBase.h"

namespace engine {
class Label;
class ParticleSystemQuad;
}  // namespace engine

class KQLayer;
class KQLayerJson;
class KQSkeletonAnimation;
class KQSprite;
class ModelLayer;
class ProgressBarLayer;
class SelectUILayer;

/// The dress-up game before a show (layout "game/json/dressup.json"). The level's front talk plays
/// first; then the dressed girl, the item chooser and the buttons fade in, the dress tips banner
/// slides in and the chooser opens on the hair list. Items go on by a tap in the list or by a drag
/// onto the girl ("checkLayer"); from the second dress change on, "next" is offered. "next" scores
/// the outfit against the level's style, counts the score up on the banner and a side bar with its
/// three stars, and then opens the show scene named by g_gotoNextSceneWithDressFinished with the
/// stars in g_showSceneGetStarCount, or (no show waits) plays the back talk and the game-end dialog,
/// or with no star opens the game-end dialog at once.
///
/// Tips: the banner of the level's dress tips, the finger at the tips button until it is first
/// pressed in this run (s_isTipsButtonClicked), the tips dialog, and the banners of locked items
/// and of the crown of the level's special item.
///
/// The class shows the whole scene; each source holds one concern: P006.cpp building, talks, the
/// buttons and the snapshot; P006Dressing.cpp the touches on thumbnails, dress changes and "next";
/// P006Tips.cpp the tips; P006Score.cpp the score display and the end of the level. Main thread only.
class P006 : public PBase {
public:
    static constexpr const char* kLayoutFile = "game/json/dressup.json";
    static constexpr const char* kFingerFile = "game/03_icecream/finger.png";
    static constexpr const char* kNextButtonParticle = "particles/showNextButton.plist";
    static constexpr const char* kNextClickParticle = "particles/bgchange.plist";

    /// Where the girl and the talks go on the scene.
    static constexpr int kModelZOrder = 100;
    static constexpr int kChooserZOrder = 1000;
    static constexpr int kFrontTalkZOrder = 1010;
    static constexpr int kBackTalkZOrder = 1000;
    static constexpr int kOverlayZOrder = 1000;
    /// The local z orders of the locked-item banners and of the crown's banner in the layout.
    static constexpr int kLockedTipsZOrder = 1010;
    static constexpr int kCrownTipsZOrder = 1000;

    /// The buttons' places from the visible edges.
    static constexpr float kButtonInset = 60;
    static constexpr float kButtonStep = 100;
    /// The finger beside the tips button: from the visible left and top edges, its scale and pulse.
    static constexpr float kFingerX = 100;
    static constexpr float kFingerBelowTop = 420;
    static constexpr float kFingerScale = 0.8f;
    static constexpr float kFingerPulseScale = 0.6f;
    static constexpr float kPulseSeconds = 1.0f;
    /// "next" pulses down to this scale and back.
    static constexpr float kNextPulseScale = 0.8f;

    /// The dress tips banner: its place below the visible top, its wait after the front talk and its
    /// slide in from the left.
    static constexpr int kDressTipsActionTag = 6001;
    static constexpr float kDressTipsBelowTop = 60;
    static constexpr float kDressTipsDelay = 1.0f;
    static constexpr float kDressTipsSlideDistance = 500;
    static constexpr float kSlideSeconds = 0.3f;
    /// The chooser slides in this long after the dressing began.
    static constexpr float kChooserOpenDelay = 2.0f;

    /// The score banner: its place below the visible top, and its slide in from the left.
    static constexpr int kScoreBannerActionTag = 6002;
    static constexpr float kScoreBelowTop = 80;
    static constexpr float kScoreSlideDistance = 700;
    static constexpr float kScoreSlideDelay = 0.4f;
    /// The count-up's passes, and the scene's wait for the end of the count-up and the result.
    static constexpr int kCountUpActionTag = 6003;
    static constexpr int kScoreResultActionTag = 6004;
    static constexpr float kResultDelay = 1.0f;
    static constexpr float kFirstDigitsSeconds = 0.1f;
    /// The wait before the game-end dialog.
    static constexpr int kWinDialogActionTag = 6005;

    /// The registry's functions: the scene built from the start parameter, and its three layouts
    /// queued.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();
    /// The finger is shown again (as at program start; for tests, the game never calls it).
    static void resetStatics() { s_isTipsButtonClicked = false; }
    /// The tips button has been pressed in this run: no finger any more.
    static bool s_isTipsButtonClicked;

    GameNumber getGameNumber() const override { return kGameDressUp; }
    /// The scene base's build, then the layout, tips, buttons and chooser, the girl and the front
    /// talk.
    bool init() override;
    void initVariable();
    /// The layout, the score board hidden, and the nodes looked up.
    void initSceneJson(const char* file) override;
    /// The back key, the five buttons, the chooser with its callbacks, the crown tips and the finger.
    void initUILayer();
    /// The girl at z 100 with the layout's change effects stopped.
    void initModel();
    /// Hides the girl, the chooser and the buttons and puts the front talk (not started) on the scene.
    void initPeopleTalk();
    /// The front talk starts 1 s later; without one the dressing begins at once.
    void onEnterTransitionDidFinish() override;
    /// The dressing begins: girl, chooser, buttons and the top UI layer fade in, the tips banner and
    /// the chooser come.
    void showDressSceneThingWithPeopleFrontTalk();

    // ---- Dressing (P006Dressing.cpp)

    /// The chooser's thumbnail callbacks: a touch inside the list, the pull out of the list, the end.
    bool selectUISecondThumOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool selectUISecondThumOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void selectUISecondThumOnTouchEnded(engine::Node* node, KQTouchEvent* event);
    /// A new list marks the item the girl wears.
    void createdFinishSecondScrolllCallBack();
    /// Whether the world point lies in the box of "checkLayer" (false without it).
    bool isMoveToCheckLayer(engine::Vec2 worldPoint) const;
    /// Puts the thumbnail's item on the girl (the chooser's category, the thumbnail's list position)
    /// and counts a dress change.
    void changeModelLayerDress(KQSprite* thumb);
    /// Counts a dress change; the second offers "next".
    void checkNextButtonState();
    /// "next": the end of dressing; refused while an item is on its way to the girl.
    void nextButtonOnClick();
    /// Whether a dragged item is held or flying, so that the outfit may still change.
    bool isItemOnTheWay() const;

    /// The level's back talk over the scene, then the game-end dialog; once (nothing once "mainModel"
    /// of the layout is hidden).
    void showPeopleTalkWithGameEnded(KQLayerJson* layout);
    /// The dress-up scene built anew through the loading scene.
    void resetGame();
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;

    // ---- Tips (P006Tips.cpp)

    /// Places and hides the banners and the score banner, saves their places, fills the tips text.
    void initTipsAndThinkThing();
    /// The dress tips banner slides in, once per scene.
    void showTipsAni();
    /// The pulsing finger beside the tips button (a finger already there goes first).
    void playTipsWithClickTipsButton();
    /// No finger from now on in this run.
    void stopTipsWithClickTipsButton();
    void tipsButtonOnClick();
    void showDressTipsDialog();
    /// The banner that says why a locked item cannot be worn yet.
    void lockedWithThum(KQSprite* thumb);
    void showRewardTips(KQSprite* thumb);
    void showClothTips(int position);

    // ---- Score and the end of the level (P006Score.cpp)

    /// Clears the buttons and the chooser away, scores the outfit and slides the score banner in.
    void showScoreAni();
    /// The bar, the sounds and the count-up, once the banner has arrived.
    void playGetScoreAni();
    /// Shows a value on the digits, and with a bar on the bar and its stars.
    void exchangeScoreToPic(int value, ProgressBarLayer* bar, float duration);
    /// The end of the count-up: the show scene, the back talk or the 0-star end.
    void finishedWithScroreOver(ProgressBarLayer* bar);
    /// After delay seconds the game-end dialog with the outfit's stars.
    void showWinGameDialog(float delay);
    /// The outfit's score: 0 until "next", then 1 to 100.
    int getTotalScore() const { return totalScore; }
    /// The value the count-up has shown last.
    int getShowScore() const { return showScore; }
    /// The stars the score earns on the level.
    int getWinStarCount() const;

    // ---- What the scene holds (for tests)

    ModelLayer* getModelLayer() const { return modelLayer.get(); }
    SelectUILayer* getSelectUILayer() const { return selectUILayer.get(); }
    KQSprite* getTipsFinger() const { return tipsFinger.get(); }
    engine::ParticleSystemQuad* getNextButtonParticle() const { return nextButtonParticle.get(); }
    int getDressChangeCount() const { return dressChangeCount; }
    bool getIsDressTipsShown() const { return isDressTipsShown; }

private:
    /// The node that shows the girl: her body skeleton (in the layout, her hair goes with it), or the
    /// character layer when it made her itself.
    void setGirlVisible(bool visible);
    /// Every button of the scene's column and "next".
    void setButtonsVisible(bool visible);
    void initButton(KQSprite* button, engine::Vec2 position, const TouchCallback& onClick);

    engine::WeakPtr<ModelLayer> modelLayer;
    engine::WeakPtr<SelectUILayer> selectUILayer;
    engine::WeakPtr<engine::ParticleSystemQuad> nextButtonParticle;
    engine::WeakPtr<KQSprite> tipsFinger;
    int dressChangeCount = 0;
    bool isDressTipsShown = false;
    int showScore = 0;
    int totalScore = 0;
    /// The thumbnail last sent flying to the girl; its item goes on when it lands.
    engine::WeakPtr<KQSprite> itemFlyingToGirl;

    // Nodes of the layout.
    engine::WeakPtr<KQSprite> homeButton;
    engine::WeakPtr<KQSprite> nextButton;
    engine::WeakPtr<KQSprite> cameraButton;
    engine::WeakPtr<KQSprite> resetButton;
    engine::WeakPtr<KQSprite> tipsButton;
    engine::WeakPtr<KQLayer> checkLayer;
    engine::WeakPtr<KQSkeletonAnimation> mainModel;
    engine::WeakPtr<KQLayer> scoreLayer;
    engine::WeakPtr<KQSprite> scoreBanner;
    std::array<engine::WeakPtr<engine::Label>, 5> scoreDigitLabels;
    engine::WeakPtr<KQSprite> dressupTips;
    engine::WeakPtr<engine::Label> dressupTipsLabel;
    engine::WeakPtr<KQSprite> rewardTips;
    engine::WeakPtr<engine::Label> rewardStarCountLabel;
    engine::WeakPtr<engine::Label> rewardLevelStringLabel;
    std::array<engine::WeakPtr<engine::Label>, 3> rewardLabels;
    engine::WeakPtr<KQSprite> clothTips;
    engine::WeakPtr<engine::Label> clothStarCountLabel;
    engine::WeakPtr<engine::Label> clothLevelStringLabel;
    std::array<engine::WeakPtr<engine::Label>, 3> clothLabels;
    engine::WeakPtr<KQSprite> crownTips;
    engine::WeakPtr<engine::Label> crownLabel;
};
