#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class Label;
}

class KQLayerJson;
class KQScrollLayer;
class KQSprite;

/// The item chooser of the dress-up game: two pages of category icons beside a vertical list of
/// the chosen category's item thumbnails, the whole panel sliding in and out along x. A category tap
/// builds that category's list and slides the panel open; a tap on the layout's "touchLayer" slides
/// it shut. The chooser knows nothing of the dressed girl: it reports touches on thumbnails to its
/// owner's callbacks, decorates the list (item backgrounds, the selected mark, lock badges, the
/// level's reward crown), shows the drag copies of a thumbnail pulled out of the list with their
/// fly-back, and answers positions.
///
/// Layout "game/json/selectUILayer.json": "moveLayer" (slides; its position at creation is the
/// open one), "page001" and "page002" (every child a tappable icon named after its category, plus
/// "next" on the first page and "last" on the second), "scrollBg" (the list's background and
/// parent, its user string the panel state), "showScrollLayer" (its bounding box is the list's
/// scroll rectangle), "touchLayer", and the hidden label "levelLabel" whose font the level badges
/// take. A missing node is logged once and what needs it does nothing.
///
/// List position p of a category names its item number p + 1 (dresses p + 44), its entry p of the
/// saved lock list and the item's row in the item table: the thumbnails are taken from the first
/// number up to the first number without a file. Main thread only.
class SelectUILayer : public KQLayer {
public:
    using ThumbTouchAbleCallback = std::function<bool(engine::Node*, KQTouchEvent*)>;
    using ThumbTouchCallback = std::function<void(engine::Node*, KQTouchEvent*)>;
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "game/json/selectUILayer.json";
    /// The panel states kept as scrollBg's user string.
    static constexpr const char* kShowScroll = "showScroll";
    static constexpr const char* kHideScroll = "hideScroll";
    /// The slide of moveLayer in and out.
    static constexpr int kSlideActionTag = 5325;
    static constexpr float kSlideSeconds = 0.3f;
    /// The first-show glide of a list from its last page to its first.
    static constexpr float kIntroGlideSeconds = 0.5f;
    /// The opening's wait before the panel takes touches and slides in.
    static constexpr int kOpeningActionTag = 5326;

    /// List geometry: each thumbnail at this x (in the list), items kListItemSpace apart, the first
    /// kListFirstOffset below the top of the scroll rectangle.
    static constexpr float kThumbX = 98;
    static constexpr float kThumbY = 62;
    static constexpr float kListItemSpace = 65;
    static constexpr float kListFirstOffset = 20;
    static constexpr int kListZOrder = 10;
    static constexpr int kListEffectOpacity = 180;

    static constexpr const char* kItemBackgroundFile = "game/05_dressUp/choose.png";
    static constexpr const char* kIconHighlightFile = "game/05_dressUp/choose001.png";
    static constexpr const char* kSelectedMarkerFile = "game/05_dressUp/choose002.png";

    /// Saved lock states that show a badge: a level reward not won yet, a cloth not made with three
    /// stars yet.
    static constexpr int kLockedLevelReward = 4;
    static constexpr int kLockedClothGame = 5;
    /// Lock badges: a child of the thumbnail with this tag, its user string the lock style.
    static constexpr int kLockBadgeTag = 5680;
    static constexpr int kLevelLabelTag = 1111;
    static constexpr float kLockBadgeY = 11;
    static constexpr const char* kLevelBadgeFile = "levelNumber.png";
    static constexpr const char* kClothBadgeFile = "game/05_dressUp/11_cloth/cloth3StarLock.png";
    static constexpr const char* kRewardStyle = "reward";
    static constexpr const char* kClothStyle = "cloth";
    static constexpr const char* kRewardCrownFile = "game/05_dressUp/symbol_S.png";
    /// The cloth badge's shrink, fade and removal after a won cloth game.
    static constexpr int kClothUnlockActionTag = 5681;

    /// The flights of a dragged thumbnail back into the list or to a target.
    static constexpr int kThumbFlightActionTag = 5682;
    static constexpr float kThumbFlightSeconds = 0.3f;
    /// How long after its flight the panel takes touches again.
    static constexpr float kAfterFlightSeconds = 0.1f;

    /// A new autoreleased panel, collapsed, on its layout; null when the base layer's set-up fails.
    static SelectUILayer* create();
    /// Every category's list shows its first-time intro again (as at program start; for tests, the
    /// game never calls it).
    static void resetFirstShowFlags();

    SelectUILayer();
    ~SelectUILayer() override;

    bool init() override;

    // ---- Panel

    /// The opening of the dress-up game: builds the "hair" list, takes no touches for delay seconds,
    /// then highlights the hair icon (it does not count as selected) and slides the panel in.
    void showSelectUILayerWithInit(float delay);
    /// Slides the panel open (when it is not), with the first-time glide of the list when withIntro,
    /// and runs the shown callback at the end, also when it was open already.
    void showSelectUILayerAni(bool withIntro);
    /// Slides the panel shut, unless it is shut: no icon selected, no category name; the list stays.
    void hideSelectUILayerAni();
    /// A tap on a page's child: a category icon builds its list, "next" and "last" turn the page.
    void selectFirstIconOnClick(engine::Node* node, KQTouchEvent* event);
    /// Builds the category's list in place of the previous one (an empty list for a name that is
    /// none of the 13 categories or has no thumbnails); with withIntro, a category not shown yet in
    /// this run starts at its last page.
    void createSecondScrollLayer(const std::string& category, bool withIntro);
    /// After a won cloth game: opens the cloth list for display only (touches stay off), with the
    /// new cloth n (from 1) in view, and runs callback when the slide-in ends.
    void showClothGameWinAni(int clothNumber, const Callback& callback);
    /// Places the highlight on the icon and shows it; null hides it and selects no icon.
    void setFirstIconSelectStateLight(KQSprite* icon);
    /// Marks the thumbnail as the worn item; null hides the mark.
    void showSecondScrollThumSelectedState(KQSprite* thumb);
    void showSecondScrollThumSelectedStateWithTag(int position);

    // ---- Queries

    /// The thumbnail at that position of the current list; null without a list or outside it.
    KQSprite* getSecondScrollThumSprite(int position) const;
    KQScrollLayer* getSecondScrollLayer() const;
    void pauseSecondScrollLayer();
    /// Resumes the list (0.1 s later) and brings it back inside its bounds.
    void resumeSecondScrollLayer();
    bool isPauseSecondScrollLayer() const;
    /// The category of the list built last; "" while the panel is shut.
    std::string getSelectFirstNameKey() const { return selectFirstNameKey; }
    /// The category index of the list built last.
    int getModelDressNo() const { return modelDressNo; }
    /// The category index of a name; 0 for a name that is none of the 13.
    int getModelDressNoWithFirstIconNameKey(const std::string& category) const;
    bool isShowPage002() const;
    /// The panel state: kShowScroll or kHideScroll ("" without "scrollBg").
    std::string getPanelState() const;

    // ---- Callbacks

    void setSelectUIShownCallBack(const Callback& callback) { selectUIShownCallBack = callback; }
    void setSelectUIHideCallBack(const Callback& callback) { selectUIHideCallBack = callback; }
    /// Runs after every list build.
    void setCreatedFinishWithSecondScrollLayer(const Callback& callback) { createdFinishCallBack = callback; }
    void setRewardSpecialCrownOnClickCallBack(const Callback& callback) {
        rewardSpecialCrownOnClickCallBack = callback;
    }
    /// The owner's touch-began, drag and touch-ended callbacks of every thumbnail, given the
    /// thumbnail (its tag its list position) and the touch; installed at once on the current list
    /// and on every later one. The drag callback makes thumbnails draggable.
    void setSecondThumOnTouchAble(const ThumbTouchAbleCallback& callback);
    void setSecondThumOnWillMoveTo(const ThumbTouchAbleCallback& callback);
    void setSecondThumOnTouchEnded(const ThumbTouchCallback& callback);

    // ---- Lock badges and the reward crown

    /// Adds the level-reward badge (the stars and the level of the item's row) to the thumbnail at
    /// list position p of the category; nothing for an item without a row.
    void addLevelLocked(KQSprite* thumb, int position, const std::string& category);
    /// Adds the three-star cloth badge.
    void addCloth3StarLocked(KQSprite* thumb, int position, const std::string& category);
    /// Adds the crown beside the item background when the item is the current level's special
    /// reward item; it takes taps inside the list's window.
    void addRewardSpecialCrown(KQSprite* thumb, KQSprite* background, int position,
                               const std::string& category);
    /// Whether the node carries a lock badge.
    static bool isLockedWithThum(engine::Node* node);
    /// kRewardStyle or kClothStyle; "" without a badge.
    static std::string getLockedStyle(engine::Node* thumb);
    /// The stars a level-reward badge asks for; -1 for any other thumbnail.
    static int getLevelRewardUnlockStarCount(engine::Node* thumb);
    /// The level printed on a level-reward badge; "" for any other thumbnail.
    static std::string getLevelRewardUnlockLevelString(engine::Node* thumb);
    /// The badge of the thumbnail at that position of the current list; null without one.
    engine::Node* getLockSpriteBySelectTag(int position) const;
    /// The level string of the item row of a thumbnail of the current list; "" without a row.
    std::string getUnlockThumWithArchive(engine::Node* thumb) const;
    /// After a won cloth game: saves cloth n (from 1) as made and lets its badge shrink away (hidden
    /// after 0.2 s, callback after 2.2 s, removed after 2.7 s). Nothing, and no callback, when that
    /// cloth shows no cloth badge.
    void unlockClothNoAni(int clothNumber, const Callback& callback);

    // ---- Dragging a thumbnail out of the list

    /// Hides the thumbnail and shows a copy that follows it above the list, and a grey copy at its
    /// place in the list.
    void createFollowSpriteWithMoveThum(KQSprite* thumb);
    /// Ends a drag back at the thumbnail's place: at once, or in a 0.3 s flight. The panel takes no
    /// touches until 0.1 s after the flight; then the list resumes.
    void resumeFollowSprite(KQSprite* thumb, bool animated);
    /// Ends a drag with a 0.3 s flight to a world point, then the thumbnail is back at its place and
    /// callback runs; the panel takes touches again 0.1 s later and the list resumes.
    void moveToChangePosAndResumeFollowSprite(KQSprite* thumb, engine::Vec2 worldTarget,
                                              const Callback& callback);
    /// The thumbnail's position in world space.
    static engine::Vec2 getMoveThumWorldPos(KQSprite* thumb);
    /// getMoveThumWorldPos of the thumbnail at that position; (0, 0), logged, outside the list.
    engine::Vec2 getMoveThumWorldPosWithSelectTag(int position) const;
    /// The drag copies while a drag is shown, else null.
    KQSprite* getFollowSprite() const;
    KQSprite* getFollowPlaceholderSprite() const;

private:
    /// Takes the layout's nodes into the members.
    void lookUpNodes();
    void setPanelState(const char* state);
    /// moveLayer's position while the panel is shut.
    engine::Vec2 collapsedPosition() const;
    /// The steps of the item set-up for list position p, with the category's saved lock list.
    void setUpThumb(KQSprite* thumb, int position, const std::vector<int>& lockStates);
    /// Installs the owner's thumbnail callbacks that are set.
    void installThumbCallbacks(KQSprite* thumb) const;
    template <class Install>
    void forEachThumb(Install install) const;
    /// The item number of list position p in the list's category.
    int itemNumberAt(int position, const std::string& category) const;
    /// Runs a copy of the callback when one is set (a callback may replace itself).
    static void runCallBack(const Callback& callback);
    /// Removes both drag copies (when they exist).
    void removeFollowSprites();
    /// Touches on again for the whole panel, and the list resumed.
    void finishThumbFlight();

    engine::WeakPtr<KQLayerJson> layerJson;
    engine::WeakPtr<KQLayer> moveLayer;
    engine::WeakPtr<KQLayer> page001;
    engine::WeakPtr<KQLayer> page002;
    engine::WeakPtr<KQSprite> scrollBg;
    engine::WeakPtr<KQLayer> showScrollLayer;
    engine::WeakPtr<KQSprite> hairIcon;
    engine::WeakPtr<KQSprite> tiaraIcon;
    engine::WeakPtr<KQSprite> clothIcon;
    engine::WeakPtr<engine::Label> levelLabel;
    engine::WeakPtr<KQScrollLayer> secondScrollLayer;
    engine::WeakPtr<KQSprite> selectFirstIcon;
    engine::WeakPtr<KQSprite> firstIconSelectStateLight;
    std::string selectFirstNameKey;
    int modelDressNo = 0;
    ThumbTouchAbleCallback secondThumOnTouchAble;
    ThumbTouchAbleCallback secondThumOnWillMoveTo;
    ThumbTouchCallback secondThumOnTouchEnded;
    engine::WeakPtr<KQSprite> secondThumSelectedSprite;
    Callback createdFinishCallBack;
    engine::WeakPtr<KQSprite> followSprite;
    engine::WeakPtr<KQSprite> followPlaceholderSprite;
    Callback selectUIShownCallBack;
    Callback selectUIHideCallBack;
    Callback rewardSpecialCrownOnClickCallBack;
};
