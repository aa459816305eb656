#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class ParticleSystemQuad;
}

class KQLayerJson;
class KQScrollLayer;
class KQSkeletonAnimation;
class KQSprite;
class KQVScrollLayer;
class ModelLayer;

/// The interactive layer of the five show scenes, over the show's own layout: the dressed girl on
/// the stage (movable, zoomable, rotatable, mirrored by a tap, with a tips finger until a character
/// is first touched), the camera and next buttons, and the picker: a panel of six category icons
/// beside a vertical list of the chosen category's thumbnails. Category 1 lists the girl's moods, 2
/// to 5 bring a friend on stage and list that friend's moods, 6 lists the particle effects (see
/// ShowStageRules.h). A tap on a mood makes that character act it out again and again; a second tap
/// on a friend's chosen mood takes the friend off; a tap on an effect switches it on or off, with a
/// mark on its item. A tap outside the panel slides the list out (the icons stay in view); an icon
/// brings it back.
///
/// The scene base creates it on the show layout with the show scene key, adds it at z order 1000,
/// hands it the button callbacks, opens the picker 1 s after the scene's entering transition
/// (showSelectFriendLayerWithInit), hides its own interface around a snapshot (setVisibleWithUI)
/// and at the end of the show hides it and takes every effect off (stopAllSelectParticle).
///
/// Layout "game/json/showSelectFriend.json": the sprites "home" (hidden), "camera", "next",
/// "frameBg" (the list's parent) and "iconType001" to "iconType006"; the layers "moveLayer" (the
/// sliding panel, its user string the panel state), "touchLayer" and "scrollShowLayer" (its
/// bounding box the list's rectangle in frameBg). A missing node is logged once and what needs it
/// does nothing. Friends stand in this layout at z order 0, below the girl at 10; effects play on
/// the show layout at z order 100, behind all of this layer. Main thread only.
class ShowSceneSelectFriendLayer : public KQLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "game/json/showSelectFriend.json";
    /// The panel states kept as moveLayer's user string.
    static constexpr const char* kPanelShown = "show";
    static constexpr const char* kPanelHidden = "hide";
    /// The panel's slide, how far right it goes out, and the wait after a slide in before the
    /// panel's touch layer takes touches again.
    static constexpr int kSlideActionTag = 5315;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideInWaitSeconds = 0.3f;
    static constexpr float kHiddenOffsetX = 180;
    /// The opening's wait.
    static constexpr int kOpeningActionTag = 5316;
    /// The first-show glide of a list from its last page to its first.
    static constexpr float kFirstShowGlideSeconds = 0.3f;
    /// A character's repeating mood, on the girl's ModelLayer or on a friend's skeleton.
    static constexpr int kMoodCycleActionTag = 5723;
    static constexpr float kGirlMoodIdleLengths = 2;
    static constexpr float kFriendMoodIdleLengths = 3;
    /// The camera's attention pulse: a wait, then two swells to kCameraPulseScale.
    static constexpr float kCameraPulseWait = 5.0f;
    static constexpr float kCameraPulseStepSeconds = 0.3f;
    static constexpr float kCameraPulseScale = 1.2f;
    /// The tips finger: its skeleton, the animation it plays twice, and the pause while hidden.
    static constexpr const char* kTipsFingerJson = "game/skeleton/finger/finger.json";
    static constexpr const char* kTipsFingerAtlas = "game/skeleton/finger/finger.atlas";
    static constexpr const char* kTipsAnimation = "aniTips2";
    static constexpr float kTipsHiddenSeconds = 3.0f;
    static constexpr int kTipsFingerZOrder = 5000;
    /// Z orders in the layer's layout.
    static constexpr int kFriendZOrder = 0;
    static constexpr int kModelZOrder = 10;
    static constexpr int kButtonZOrder = 1000;
    static constexpr int kMoveLayerZOrder = 1000;
    /// Effects on the show layout.
    static constexpr int kEffectZOrder = 100;
    /// The list: in frameBg at kListZOrder, thumbnails at kThumbX, kListItemSpace apart, the first
    /// kListFirstOffset below the top of the rectangle.
    static constexpr int kListZOrder = 10;
    static constexpr float kThumbX = 98;
    static constexpr float kThumbY = 62;
    static constexpr float kListItemSpace = 65;
    static constexpr float kListFirstOffset = 20;
    static constexpr int kListEffectOpacity = 180;
    static constexpr const char* kItemBackgroundFile = "game/05_dressUp/choose.png";
    static constexpr const char* kIconHighlightFile = "game/05_dressUp/choose001.png";
    static constexpr const char* kItemHighlightFile = "game/05_dressUp/choose002.png";
    /// A character's hit area in its own space, and where a friend comes on (x a third of the window).
    static constexpr float kCharacterHitLeft = -100;
    static constexpr float kCharacterHitWidth = 200;
    static constexpr float kCharacterHitHeight = 860;
    static constexpr float kFriendStartY = 200;

    /// A new autoreleased layer over the show layout (not owned) for the show scene key ("007" to
    /// "011"); null when the base layer's set-up fails.
    static ShowSceneSelectFriendLayer* create(KQLayerJson* ownerLayerJson, const std::string& sceneKey);
    /// Every category's list glides from its last page again and every effect is off, as at program
    /// start (for tests; the game never calls it).
    static void resetShowStatics();
    /// Whether the player has effect n (1 to 10) switched on; the flags outlive the show scenes.
    static bool isParticleShown(int effect);

    ShowSceneSelectFriendLayer();
    ~ShowSceneSelectFriendLayer() override;

    using KQLayer::init;
    bool init(KQLayerJson* ownerLayerJson, const std::string& sceneKey);
    void onEnterTransitionDidFinish() override;

    // ---- Buttons and interface

    void setHomeButtonOnClick(const Callback& callback) { homeButtonOnClick = callback; }
    void setCameraButtonOnClick(const Callback& callback) { cameraButtonOnClick = callback; }
    void setNextButtonOnClick(const Callback& callback) { nextButtonOnClick = callback; }
    /// Runs after every handled tap on a list item.
    void setSecondScrollItemOnClick(const Callback& callback) { secondScrollItemOnClickCallBack = callback; }
    /// Shows or hides "next", "camera", the panel and the tips finger; the characters and effects
    /// stay as they are.
    void setVisibleWithUI(bool visible);
    /// The camera repeats its pulse every 6.2 s until stopped (and stops at its first touch).
    void playCameraAni();
    void stopCameraAni();
    /// The tips finger at the window's centre, playing its animation twice, then hidden for 3 s,
    /// for ever; stopped and removed for good by the first touch on a character.
    void playTipsSkWithScaleModel();
    void stopTipsSkWithScaleModel();
    /// Drag, pinch zoom, two-finger rotation and a mirroring tap for a character's skeleton.
    void setModelTouchEvent(KQSkeletonAnimation* skeleton);

    // ---- Picker

    /// After delay seconds: the tips finger, category 1 highlighted, its list built, the panel in.
    void showSelectFriendLayerWithInit(float delay);
    /// Slides the panel in ("Dressup:005"), then runs callback; when it is in already, only the
    /// first-show glide of the list.
    void showSelectFriendLayer(const Callback& callback);
    /// Slides the panel out ("Dressup:006"), unselecting the category and the item; nothing when it
    /// is out.
    void hideSelectFriendLayer();
    /// Builds the list of category (1 to 6) in place of the previous one, and slides the panel in.
    void createSecondScrollLayer(int category);
    int getFirstIconSelectInt() const { return firstIconSelectInt; }
    int getSecondIconSelectInt() const { return secondIconSelectInt; }
    /// The panel state: kPanelShown or kPanelHidden ("" without "moveLayer").
    std::string getPanelState() const;
    /// The current list; null before the first.
    KQScrollLayer* getSecondScrollLayer() const;
    /// The thumbnail at place p of the current list; null without a list or outside it.
    KQSprite* getSecondScrollThumSprite(int place) const;
    /// The category icon (1 to 6); null when the layout lacks it.
    KQSprite* getFirstIcon(int category) const;

    // ---- The stage

    ModelLayer* getModelLayer() const { return modelLayer.get(); }
    KQSkeletonAnimation* getTipsSk() const { return tipsSk.get(); }
    /// Brings the friend of category (2 to 5) on stage when it is not there; in any case its idle
    /// plays once (and then loops).
    void createNoMainModelSk(int category);
    /// The friend on stage with that category, or null.
    KQSkeletonAnimation* getNoMainSk(int category) const;
    /// Takes the friend off the stage; nothing when it is not on it.
    void removeNoMainModelSkFromVector(KQSkeletonAnimation* friendSk);
    /// Takes the friend of category off the stage (the item is not used).
    void removeSelectSecondThingWithoutParticle(int category, KQSprite* item);
    /// Starts the mood cycle of a character (1 the girl, with her body skeleton; 2 to 5 a friend):
    /// the mood now and again every 2 (girl) or 3 (friend) lengths of its idle, replacing the
    /// character's running cycle. A mood or idle the skeleton lacks skips the cycle (logged).
    void playModelAni(KQSkeletonAnimation* skeleton, int character, int mood);
    /// playModelAni for the friend of category on stage; nothing without one.
    void playNoMainModelAni(int category, int mood);
    /// Switches the effect of an item of the effect list on or off, with its mark.
    void particleButtonOnClick(KQSprite* item);
    /// Puts effect n on the show layout, finds it, takes it off.
    void createParticle(int effect);
    engine::ParticleSystemQuad* getParticleBySecondTag(int effect) const;
    void removeParticle(engine::ParticleSystemQuad* particle);
    /// Shows or hides the mark of an effect item, making it on first need.
    void setVisibleWithParticleLight(KQSprite* item, bool visible);
    void removeAllParticleLight();
    /// Takes every effect off the stage; the flags and the marks stay.
    void stopAllSelectParticle();

    /// The lists that each hold one reference of their nodes: the friends in the order they came
    /// on stage, the effects, the effect marks.
    const std::vector<engine::RefPtr<KQSkeletonAnimation>>& getNoMainModelSkVector() const {
        return noMainModelSkVector;
    }
    const std::vector<engine::RefPtr<engine::ParticleSystemQuad>>& getParticleVector() const {
        return particleVector;
    }
    const std::vector<engine::RefPtr<KQSprite>>& getParticleLightVector() const {
        return particleLightVector;
    }

private:
    void initOtherUIButton();
    void initSelectUILayer();
    void initMainModelLayer();
    /// Item set-up of the new list of category: touches inside the list's window only, the click,
    /// the item background and, for the effects, the marks of the effects that are on.
    void addSecondThumEventAndBg(int category);
    void playSecondScrollLayerLastToFirstPosAni();
    void setVisibleWithFirstLight(KQSprite* icon);
    void setVisibleWithSecondLight(KQSprite* item);
    void firstIconOnClick(engine::Node* node, KQTouchEvent* event);
    void secondScrollItemOnClick(engine::Node* node, KQTouchEvent* event);
    /// Runs a copy of the callback when one is set (a callback may replace itself).
    static void runCallback(const Callback& callback);
    /// Turns the touch layer on or off with its children.
    void setTouchLayerEnabled(bool enabled);
    /// Starts the repeating mood on the node that runs it; false (logged) when the skeleton lacks
    /// the mood or its idle.
    bool runMoodCycle(engine::Node* runner, KQSkeletonAnimation* skeleton, int character, int mood,
                      float idleLengths, const std::function<void(const std::string&)>& playMood);

    engine::WeakPtr<KQLayerJson> layerJson;
    engine::WeakPtr<KQLayerJson> ownerLayerJson;
    Callback homeButtonOnClick;
    Callback cameraButtonOnClick;
    Callback nextButtonOnClick;
    engine::WeakPtr<KQSprite> frameBg;
    engine::WeakPtr<KQVScrollLayer> secondScrollLayer;
    engine::WeakPtr<KQLayer> moveLayer;
    int firstIconSelectInt = 1;
    engine::WeakPtr<KQSprite> firstLight;
    engine::WeakPtr<KQSprite> secondLight;
    Callback secondScrollItemOnClickCallBack;
    int secondIconSelectInt = 1;
    engine::WeakPtr<ModelLayer> modelLayer;
    std::vector<engine::RefPtr<KQSkeletonAnimation>> noMainModelSkVector;
    std::string sceneKey;
    std::vector<engine::RefPtr<engine::ParticleSystemQuad>> particleVector;
    std::vector<engine::RefPtr<KQSprite>> particleLightVector;
    engine::WeakPtr<KQSkeletonAnimation> tipsSk;

    /// Whether the player has effect i + 1 switched on; only the effect items change the flags, so
    /// they carry over into the next show scene of the run.
    static std::array<bool, 10> Particle_Is_Show;

    // Layout nodes, looked up once.
    engine::WeakPtr<KQSprite> homeButton;
    engine::WeakPtr<KQSprite> cameraButton;
    engine::WeakPtr<KQSprite> nextButton;
    engine::WeakPtr<KQLayer> touchLayer;
    engine::WeakPtr<KQLayer> scrollShowLayer;
    std::array<engine::WeakPtr<KQSprite>, 6> firstIcons;
};
