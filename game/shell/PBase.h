#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"
#include "game/shell/GameGlobals.h"

class KQCanvas;
class KQLayerJson;
class ShowSceneSelectFriendLayer;
class ZDPopupMenu;
namespace engine {
class RenderTexture;
}
class ZDSnapshotLayerJson;

/// The base of every scene of the game (one class per GameNumber), placed by the loading scene in a
/// fresh engine scene. It gives each scene the same frame:
///
/// - the window and visible geometry, read once when the scene is built;
/// - two UI layers above the content, both at z order 1000 (`bottomUiLayer` draws above
///   `topUiLayer`); `topUiLayer` is hidden while a snapshot is taken, `bottomUiLayer` is not;
/// - the main layout (`initSceneJson`), centred on the window at z order 0;
/// - the background music of its GameNumber, 0.1 s later the release of what no node holds any more;
/// - on the welcome scene the hardware back key (the platform's quit dialog), on the main map the
///   popup menu (home, music, camera and rate buttons);
/// - the information dialog (contact mail and rating link) and the snapshot: a picture of the scene
///   without its buttons, shown in a photo dialog that shares, mails and saves it;
/// - on the five show scenes the show flow: the picker layer of friends and effects with its
///   camera and next buttons, and at "next" the level's back talk and the game-end dialog with the
///   stars the dress-up scene left in g_showSceneGetStarCount.
///
/// A scene class derives from PBase, returns its number from getGameNumber, and registers
/// PBase::createSceneNode<Scene> with the scene registry. Its build hook (init) calls PBase::init
/// first and then its own initSceneJson, which calls PBase::initSceneJson with its file and then looks
/// its nodes up; its transition-finished hook calls PBase's first. Every override of a hook below
/// calls the base version first. Main thread only.
class PBase : public KQLayer {
public:
    /// The z order of the two UI layers.
    static constexpr int kUiLayerZOrder = 1000;
    /// The tag of the release that runs kReleaseDelaySeconds after the entering transition.
    static constexpr int kReleaseActionTag = 10801;
    static constexpr float kReleaseDelaySeconds = 0.1f;
    /// The main map's menu buttons (the main one is ZDPopupMenu::kDefaultMainTag, 3101; the music
    /// button ZDToolbar::kMusicButtonTag, 3102).
    static constexpr int kMenuHomeTag = 3105;
    static constexpr int kMenuCameraTag = 109;
    static constexpr int kMenuRateTag = 111;
    static constexpr const char* kInfoDialogFile = "game/json/infoDialog.json";
    static constexpr const char* kSnapshotFile = "game/json/snapshot.json";
    /// The z order of the app icon and of a laid-over picture during a capture.
    static constexpr int kCaptureOverlayZOrder = 9000;
    /// The tag of the flight of a saved picture into the album icon.
    static constexpr int kIntoAlbumActionTag = 10901;
    /// The wait before a layout switched away from is removed, and its action's tag.
    static constexpr float kChangeJsonRemoveDelay = 2.0f;
    static constexpr int kChangeJsonRemoveActionTag = 11001;
    /// How long a node brought in after a talk fades in.
    static constexpr float kShowAfterTalkSeconds = 0.5f;
    /// The show's picker layer, the overlays of the show's end, and the wait before the show's
    /// game-end dialog.
    static constexpr int kShowOverlayZOrder = 1000;
    static constexpr int kShowSceneWinDialogActionTag = 11101;
    /// How long after the entering transition the show's picker opens.
    static constexpr float kShowPickerOpenDelay = 1.0f;

    /// The registry's create function of a scene class: constructs it, stores param in sceneParam,
    /// autoreleases it and runs its build hook (whose result is not looked at: a failed build still
    /// yields the node).
    template <class Scene>
    static engine::Node* createSceneNode(void* param) {
        Scene* scene = new Scene();
        scene->sceneParam = param;
        scene->autorelease();
        scene->init();
        return scene;
    }

    // ---- Fields the scenes use

    /// The parameter given to Loading::gotoScene; PBase does not read it.
    void* sceneParam = nullptr;
    /// The window size, the visible size and origin, and both as one rectangle.
    engine::Size winSize;
    engine::Size visibleSize;
    engine::Rect visibleRect;
    engine::Vec2 visibleOrigin;
    /// Children of the scene at kUiLayerZOrder, made by the build hook.
    engine::WeakPtr<KQLayer> topUiLayer;
    engine::WeakPtr<KQLayer> bottomUiLayer;
    /// The main layout; null until initSceneJson (and when its file could not be read). A scene that
    /// replaces its main layout may set it to null.
    engine::WeakPtr<KQLayerJson> sceneJson;
    /// The main map's menu, a child of topUiLayer; null on every other scene.
    engine::WeakPtr<ZDPopupMenu> popupMenu;
    /// The show scenes' picker layer (a child at kShowOverlayZOrder), made with the layout; null on
    /// every other scene.
    engine::WeakPtr<ShowSceneSelectFriendLayer> selectFriendLayer;
    /// The photo dialog while it is open, else null.
    engine::WeakPtr<ZDSnapshotLayerJson> snapshotLayer;

    // ---- Hooks a scene overrides (each override calls PBase's first)

    virtual GameNumber getGameNumber() const = 0;
    /// Loads the main layout once: a second call (with any file) does nothing. A file that cannot be
    /// read is logged and leaves sceneJson null. A show scene then gets its picker layer.
    virtual void initSceneJson(const char* file);
    /// Builds popupMenu once (the main map's build hook calls it).
    virtual void initPopupMenu();
    /// Nothing in the base.
    virtual void startGame() {}
    virtual void pauseGame() {}
    virtual void resumeGame() {}
    /// The popup menu's clicks, by the button's tag.
    virtual void onPopupMenuClick(engine::Node* node, KQTouchEvent* event);
    /// The photo dialog's buttons, by the node's name ("button1" to "button4", "close").
    virtual void onSnapshotClick(engine::Node* node, KQTouchEvent* event);
    /// Hides the scene's own UI (popupMenu, topUiLayer), the banner and the big more-games button
    /// before the picture is taken.
    virtual void onSnapshotBefore();
    /// Runs once the photo dialog is open; nothing in the base.
    virtual void onSnapshotAfter() {}
    /// Shows what onSnapshotBefore hid again once the photo dialog has closed.
    virtual void onSnapshotClosed();
    /// Opens the information dialog over the running scene.
    virtual void showInfoDialog();
    /// Plays the music of the scene's GameNumber.
    virtual void playGameBgMusic();
    /// Takes the picture (with the picture file, when given, laid over the scene and the app icon in
    /// the corner) and opens the photo dialog; nothing while one is open.
    virtual void showSnapshot(const char* picture);

    // ---- Engine hooks

    /// Seeds the random generator, reads the geometry, adds the two UI layers, and the back key
    /// (welcome scene) or the popup menu (main map).
    bool init() override;
    /// Music, the show's picker 1 s later (show scenes), then 0.1 s later the release of unused
    /// skeleton data and cached engine data.
    void onEnterTransitionDidFinish() override;
    /// Asks the platform to hide its banner.
    void onExit() override;

    // ---- Helpers

    /// The scene name of getGameNumber() ("P003Cloth").
    std::string getGameName() const;
    /// Whether this is one of the five show scenes (GameNumber 7 to 11).
    bool isShowSceneWithThis() const;
    /// Flies the open photo dialog's picture into the album icon "book01", which sparkles and goes.
    void playSnapshotIntoPhotoButtonAni();
    /// After a won level (the game-end dialog's "start"): the reveal of the rewards won when the
    /// level earned 2 stars or more and the dialog listed pictures to show (g_showRewardThingVector),
    /// added to this scene at z order 1000 (it goes on to the town map itself); otherwise the town map.
    void showRewardLayer(int stars);
    /// Switches the shown layout from `from` to `to`: `from` is hidden at once and removed from its
    /// parent kChangeJsonRemoveDelay seconds later, `to` is shown and done (when set) runs at once.
    /// Nothing at all when either is null. The flag is not read.
    void playChangeJsonAni(KQLayerJson* from, KQLayerJson* to, bool flag, const std::function<void()>& done);
    /// Brings a node in after a talk: shown from opacity 0, fading in over kShowAfterTalkSeconds.
    /// Nothing for a null node.
    void showThingOnPeopleTalkEnded(engine::Node* node);

    // ---- The show flow (show scenes)

    /// Builds selectFriendLayer over the layout with the show scene key: its home button leads to
    /// the town map, its camera to the snapshot, its next to the end of the show.
    void initShowScenePopupMenu();
    /// The end of the show, once: while the picker layer is shown, it hides it, takes the effects
    /// off and plays the level's back talk, whose closing opens the game-end dialog.
    void showPeopleTalkWithShowSceneEnd();
    /// After delay seconds the show's game-end dialog with the stars of g_showSceneGetStarCount
    /// (which goes back to 0): "again" plays the level again from the dress-up scene, "start"
    /// goes on to the rewards, or without a star to the dress tips and then the town map.
    void showShowSceneWinGameDialog(float delay);

    // ---- Lines into a canvas's render texture (rendered at once)

    /// A segment of a dotted line.
    using LineSegment = std::array<engine::Vec2, 2>;
    /// The line from `from` to `to` with the canvas's pen; nothing without a canvas or texture.
    void drawLine(KQCanvas* canvas, engine::RenderTexture* texture, engine::Vec2 from, engine::Vec2 to);
    /// The dashes of a dotted line: none (a dotted line draws nothing but the render).
    std::vector<LineSegment> getDottedLinePonitVector(engine::Vec2 from, engine::Vec2 to, float gap);
    void drawDottedLine(KQCanvas* canvas, engine::RenderTexture* texture, engine::Vec2 from, engine::Vec2 to,
                        float gap);

private:
    /// The show's game-end dialog (showShowSceneWinGameDialog after its wait).
    void showShowSceneGameEndDialog();
    /// The information dialog's buttons, by the name under which node is registered in layout.
    void onInfoDialogButtonClick(KQLayerJson* layout, engine::Node* node);
    /// Shrinks the dialog's three texts that do not fit the layer "text_limited".
    static void fitInfoDialogTexts(KQLayerJson* layout);
};
