#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/minigames/MapLevelRules.h"
#include "game/shell/PBase.h"

class HVScrollLayer;
class KQSkeletonAnimation;
class KQSprite;
class ShowUnlockLevelLayer;

/// The town map, the hub of the game: one wide strip dragged sideways with a rubber band at its
/// ends, on it the 24 levels (8 chapters of 3) with their stars, open, played and locked looks and a
/// hidden lock node per level holding its lock state, and 8 buildings that animate when tapped and,
/// one at a time, on their own every 5 s. An open level opens the level reward dialog, from which its
/// game starts; a locked one the unlock tip, a star-gate level (7, 13, 19) the star-gate dialog. The
/// first entry pans over the whole town; after a level's first win the next level animates open on
/// entry. A photo book opens the album once it holds a photo. The level states are read once, when
/// the scene is built (it is built anew on every return). Main thread only.
class P002 : public PBase {
public:
    static constexpr const char* kLayoutFile = "game/json/main.json";
    static constexpr int kLevelCount = 24;
    static constexpr int kBuildingCount = 8;
    /// Saved: the map has not been entered yet.
    static constexpr const char* kFirstShowKey = "isFirstShowMainScene";
    /// How far a drag may pull the map past either end.
    static constexpr int kBounceMargin = 50;
    /// The first entry's pan: to the left end, then to the level to play next.
    static constexpr int kEnterPanActionTag = 10201;
    static constexpr float kEnterPanSeconds = 2.0f;
    static constexpr float kEnterSettleSeconds = 0.3f;
    /// The wait before a pending unlock animation, on the first entry and on later ones.
    static constexpr int kUnlockAnimationActionTag = 10202;
    static constexpr float kFirstUnlockDelaySeconds = 3.0f;
    static constexpr float kUnlockDelaySeconds = 1.0f;
    /// A random on-screen building animates every kBuildingSeconds.
    static constexpr int kBuildingActionTag = 4561;
    static constexpr float kBuildingSeconds = 5.0f;
    /// The open level's glow pulse.
    static constexpr int kGlowPulseActionTag = 10203;
    /// The photo book's wiggle while a new photo waits.
    static constexpr int kPhotoWiggleActionTag = 10204;
    static constexpr int kOverlayZOrder = 1000;
    /// The Java action sent each time the map has entered.
    static constexpr int kMapEnteredAction = 123;

    static constexpr const char* kOpenPicture = "game/12_main/levelUnlockNoPlay.png";
    static constexpr const char* kPlayedPicture = "game/12_main/levelUnlcokPlay.png";
    static constexpr const char* kPhotoBookPicture = "game/12_main/book01.png";
    static constexpr const char* kNewPhotoBookPicture = "game/12_main/book02.png";

    /// The registry's functions: the scene built from the start parameter, and its files queued.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() const override { return kGameMain; }
    /// The scene base's build (with the popup menu), the variables, the map and the photo book.
    bool init() override;
    void initVariable();
    /// The layout and the map on it.
    void initSceneJson(const char* file) override;
    /// The strip in its pager, where it starts, the levels' and buildings' touches and their states.
    void initWithMap();

    // ---- Levels (P002Levels.cpp)

    /// Every level's stars, look and lock state from the saved progress.
    void initLevelLock();
    void setVisibleWithLevelStar(int level, int stars);
    void setStyleWithLevelIcon(int level, LevelIconStyle style);
    void addUnlockLevelState(int level, int starsSoFar, int openLevel);
    /// The open look on picture and the pulsing glow; with the star particles and sound.
    void playChangeToUnlockLevelAni(KQSprite* picture, KQSprite* glow, bool withEffects);
    /// The level to play next opens with its effects, unless a star gate still waits.
    void playUnlockLevelAni();
    /// A tap on a level picture: the unlock tip, the star-gate dialog or the level reward dialog.
    void levelLayerOnClick(engine::Node* node, KQTouchEvent* event);
    /// The level string of the level before the holder's.
    std::string getClickLayerPreLevelString(KQLayer* holder) const;
    /// mapLevelString with a log line.
    static std::string getLevelStringByLevelInt(int n);

    // ---- Buildings (P002Buildings.cpp)

    /// The building's click animation on both its skeletons; by touch also its sound and particles.
    void playBuildClickAni(KQLayer* area, int building, bool byTouch);
    /// Every 5 s one building on screen, at random, plays its click animation.
    void playBuildAniWithRandomTime();
    void stopBuildAniWithRandomTime();

    // ---- Photo book and entry

    /// Makes the photo book once and, while a new photo waits, shows its new look and wiggles it.
    void initPhotoButton();
    /// The first entry's pan over the town, touches off meanwhile.
    void playAniWithEnterScene();

    /// The more-games button, action 123, the first rating prompt, a pending unlock animation, the
    /// first entry's pan, the buildings' timer and the town's sound.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    /// Brings the photo book (once the first photo is kept) and its wiggle.
    void onSnapshotClosed() override;

    HVScrollLayer* getMapScroller() const { return mapScroller.get(); }
    ShowUnlockLevelLayer* getOpenUnlockLayer() const { return openUnlockLayer.get(); }
    const engine::Vec2& getMapStartOffset() const { return mapStartOffset; }
    KQSprite* getPhotoButton() const { return photoButton.get(); }

private:
    /// The layout nodes of one level, at index level number - 1.
    struct LevelNodes {
        engine::WeakPtr<KQLayer> holder;
        engine::WeakPtr<KQSprite> picture;
        engine::WeakPtr<KQSprite> glow;
        std::array<engine::WeakPtr<KQSprite>, 3> stars;
        engine::WeakPtr<KQSprite> lock;
    };
    /// The layout nodes of one building, at index building number - 1.
    struct BuildingNodes {
        engine::WeakPtr<KQLayer> area;
        engine::WeakPtr<KQSkeletonAnimation> body;
        engine::WeakPtr<KQSkeletonAnimation> sign;
    };

    /// Looks every level's and building's nodes up, logging the missing ones.
    void findMapNodes();
    /// The nodes of level number n (1 to 24); null outside.
    const LevelNodes* levelNodes(int n) const;
    /// Opens the unlock tip (style 0) or the star-gate dialog (style 1) for the tapped holder.
    void openUnlockLayerFor(KQLayer* holder, int style);

    engine::WeakPtr<HVScrollLayer> mapScroller;
    engine::WeakPtr<ShowUnlockLevelLayer> openUnlockLayer;
    engine::Vec2 mapStartOffset;
    engine::WeakPtr<KQSprite> photoButton;

    engine::WeakPtr<engine::Node> _strip;
    std::array<LevelNodes, kLevelCount> _levels;
    std::array<BuildingNodes, kBuildingCount> _buildings;
};
