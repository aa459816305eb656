#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/shell/PBase.h"

namespace engine {
class Label;
class Node;
class ParticleSystemQuad;
class RenderTexture;
}  // namespace engine

class CanvasCleanInfo;
class KQBase;
class KQCanvas;
class KQLayer;
class KQLayerJson;
class KQScrollLayer;
class KQSkeletonAnimation;
class KQSprite;
class KQTouchEvent;
class ProgressBarLayer;
class SelectUILayer;
class ZDModalDialog;

/// The cloth-making game, GameNumber 3 ("P003Cloth"), the game of chapter 6 (levels "6-1" to
/// "6-3"). An opening talk, then the choice of one of three cloths (P003Choose.cpp), cutting it out
/// with scissors (P003Cutting.cpp), sewing it with a needle (P003Sewing.cpp), dyeing it with a brush
/// (P003Dyeing.cpp) and putting a bow-knot on it (P003BowKnot.cpp); the won game ends with the cloth
/// show (P003Show.cpp). A countdown runs from the start of cutting until the bow-knot is placed; every
/// step adds points to one score of 0 to 100 shown on the top bar of the progress bar, and the score
/// gives the stars. The time-out ends the game on the layout shown then: with three stars and the
/// bow-knot layout built the show; with a star or more an end talk over it, then the game-end dialog;
/// without a star the game-end dialog at once.
///
/// Each step's layout is a field that is set when the step is built and set to null once the next
/// step's layout has taken over (PBase::playChangeJsonAni); the cutting layout is the scene base's
/// sceneJson. The layout nodes each step uses are looked up once, when its layout is built. Main
/// thread only.
class P003 : public PBase {
public:
    static constexpr const char* kCuttingLayoutFile = "game/json/cloth01.json";
    static constexpr const char* kChooseLayoutFile = "game/json/clothChoose.json";
    static constexpr const char* kStepChangeParticle = "particles/clothChange01.plist";
    static constexpr const char* kStepChangeSound = "Cloth:002";
    /// Overlays of the scene: the progress bar, the talks (PeopleTalkLayer's tag), the dialogs.
    static constexpr int kOverlayZOrder = 1000;
    /// The wait between the countdown's end and the end of the game, and its action on the scene.
    static constexpr float kTimeUpDelay = 1.0f;
    static constexpr int kTimeUpActionTag = 6301;
    /// The wait before the game-end dialog, on the scene.
    static constexpr int kGameEndActionTag = 6302;
    /// The wait between a step's end and the next step's layout, on the scene.
    static constexpr float kStepChangeDelay = 1.0f;
    static constexpr int kStepChangeActionTag = 6303;
    /// The choice dialog's presentation of the confirmed cloth, on its button.
    static constexpr int kChoosePresentationActionTag = 6304;
    /// The scissors' snipping, the needle's jumps at rest, a tool's flight back to its place.
    static constexpr int kSnipActionTag = 6305;
    static constexpr int kNeedleJumpActionTag = 6306;
    static constexpr int kToolRestoreActionTag = 6307;
    /// The wait between the bow-knot's placement and the show, on the scene.
    static constexpr float kShowStartDelay = 1.0f;
    static constexpr int kShowStartActionTag = 6308;
    /// The show's timed flow from the curtains' opening to the snapshot, on the scene.
    static constexpr int kShowFlowActionTag = 6309;
    /// The finished cloth's flight into the chooser, on the cloth.
    static constexpr int kClothFlightActionTag = 6310;
    static constexpr const char* kDyeLayoutFile = "game/json/cloth03.json";
    static constexpr const char* kShowLayoutFile = "game/json/cloth04.json";
    /// The share of a picture's check cells that must be painted.
    static constexpr float kDyeCoverage = 0.9f;

    /// The registry's create function: the scene built with param as its sceneParam, autoreleased.
    static engine::Node* createSceneNode(void* param);
    /// Queues the scene's layouts with the preloader: cloth01 to cloth04, clothChoose and talk.
    static void asyncLoadSceneResource();

    P003();
    ~P003() override;

    GameNumber getGameNumber() const override { return kGameCloth; }
    /// The scene base's build, then initVariable and initSceneJson(kCuttingLayoutFile).
    bool init() override;
    /// The cutting layout as sceneJson with the back key, the progress bar and the opening talk.
    void initSceneJson(const char* file) override;
    /// Starts the opening talk 1 s after the entering transition.
    void onEnterTransitionDidFinish() override;
    /// The scene base's leave hook, then the canvases' coverage records go.
    void onExit() override;
    /// The show's camera and next buttons hide before a snapshot and come back after it, when the
    /// characters of the show become movable.
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;

    // ---- Fields of the game (their start values are set by initVariable)

    engine::WeakPtr<ProgressBarLayer> progressBar;
    /// Points so far, 0 to 100.
    int score = 0;
    engine::WeakPtr<KQLayerJson> chooseLayout;
    engine::WeakPtr<ZDModalDialog> chooseDialog;
    /// The chosen cloth's number (a value of the level's cloth list); -1 before the choice.
    int chosenCloth = -1;
    /// Seconds between two counted cuts, and the fade of a cut piece ("cutCloth").
    float cutInterval = 0;
    /// The sewing layout while sewing is the step shown.
    engine::WeakPtr<KQLayerJson> sewLayout;
    /// The next dot to sew, 1 to 9.
    int currentDotNo = 1;
    /// The dyeing layout while dyeing is the step shown.
    engine::WeakPtr<KQLayerJson> dyeLayout;
    /// A stroke of the right dye is being painted.
    bool isDyeDrawing = false;
    /// The brush picture following a dye dragged out of the list, and the copy left in its place.
    engine::WeakPtr<KQSprite> dyeDragThumb;
    engine::WeakPtr<KQSprite> dyeDragPlaceholder;
    /// The layout's "drawBrush".
    engine::WeakPtr<KQSprite> dyeBrush;
    /// The hidden canvas of the strokes, the render target that shows the coloured cloth where it is
    /// painted, and the hidden coloured cloth drawn into it through the canvas.
    engine::WeakPtr<KQCanvas> dyeCanvas;
    engine::WeakPtr<engine::RenderTexture> dyeComposite;
    engine::WeakPtr<KQSprite> dyeColourSprite;
    /// The coverage records, one per canvas, in creation order.
    std::vector<std::unique_ptr<CanvasCleanInfo>> canvasCleanInfos;
    /// The bow-knot and show layout from the bow-knot step on.
    engine::WeakPtr<KQLayerJson> showLayout;
    /// The copy following a bow-knot dragged out of the list, and the copy left in its place.
    engine::WeakPtr<KQSprite> bowknotDragCopy;
    engine::WeakPtr<KQSprite> bowknotDragPlaceholder;
    /// Wrong tries in the current step before the hint (checkPromptTrueAni).
    int wrongTryCount = 0;
    /// The dress-up chooser the new cloth flies into, between the show's start and the curtains.
    engine::WeakPtr<SelectUILayer> selectUILayer;
    /// The show's buttons, on topUiLayer.
    engine::WeakPtr<KQSprite> cameraButton;
    engine::WeakPtr<KQSprite> nextButton;

    // ---- The frame

    void initVariable();
    /// The progress bar's callbacks.
    void timeEndedCallBack();
    void pauseGameCallBack();
    void resumeGameCallBack();
    /// Stars 0 to 3 for the score, the thresholds read afresh.
    int getStarCount() const;
    /// The layout shown now: the last step layout built (the cutting layout until sewing is built).
    KQLayerJson* getShowLayerJson() const;
    /// The talk after the game over layout (nothing for null), then the game-end dialog.
    void showPeopleTalkWithGameEnded(KQLayerJson* layout);
    /// Hides the step's tools and frame on layout before the end talk.
    void hideNodeWithPeopleTalkWithGameEnded(KQLayerJson* layout);
    /// The game-end dialog with stars after delay seconds.
    void showWinGameDialog(float delay, int stars);

    // ---- Helpers the steps share

    /// Flies a tool back to its saved position and rotation in 0.3 s with the scene's touches off,
    /// restores its z order, calls done (when set) and 0.2 s later turns the touches on again.
    void restoreToolToSavedState(KQSprite* tool, const std::function<void()>& done);
    /// Slides the node in from 200 points to its right after 0.5 s.
    void playToolIntoSceneAni(engine::Node* node);
    /// Shows the sprite pulsing between scales 1 and 0.8.
    void playSymbolAni(engine::Node* sprite);
    /// A wrong item dropped: "Cloth:006", it shakes, falls and goes back to its saved place with the
    /// scene's touches off, then done; the ghost (when given and shown) fades out.
    void playSelectErrorAni(KQSprite* item, engine::Node* ghost, const std::function<void()>& done);
    /// Counts a wrong try; at the second of a step the right item starts its hint pulse.
    void checkPromptTrueAni(engine::Node* sprite);
    /// The burst at the window's centre and the sound of a change of step.
    void playStepChangeEffect();
    /// Runs then after delay seconds as one action on the scene tagged tag; a flow of the same tag
    /// still waiting is stopped first.
    void runSceneFlow(int tag, float delay, const std::function<void()>& then);

    // ---- The cloth choice

    void showClothChooseDialog();
    /// Selects button n (1 to 3; another value selects none).
    void showChooseClothLight(int n, bool animate);
    bool isChooseThisCloth(int n) const;
    /// The tap hint over button n 5 s from now; -1 hides every hint.
    void playClickClothAni(int n);
    void clothItemOnClick(engine::Node* node, KQTouchEvent* event);
    /// The task list and the chosen cloth's flight, 5.4 s until startMadeCloth.
    void showMadeClothSequenceAni(KQSprite* button);
    /// Closes the dialog, starts cutting and the countdown.
    void startMadeCloth();

    // ---- Cutting

    void initCutClothEvent();
    bool scissorsSpriteOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool scissorsSpriteOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void scissorsSpriteOnTouchEnded(engine::Node* node, KQTouchEvent* event);
    /// Cuts at most one piece whose check area holds the blade's tip.
    void checkCutCloth(KQSprite* scissors, KQTouchEvent* event);
    /// No piece picture is shown.
    bool isFinishedCutCloth() const;
    void playScissorCutAni(KQSprite* scissors);
    void stopScissorCutAni(KQSprite* scissors);
    /// Shows cloth n's two pictures on the table and hides the others (-1 hides all).
    void showCutClothThing(int n);
    void setVisibleWithCutSymbol(int i, bool visible);
    /// Shows the marks of the pieces not cut yet.
    void checkIsShowCutSymbol();
    /// Restarts piece i's burst and stops the others (-1 stops all).
    void playCutParticle(int i);
    void playTaskDressIntoSceneAni(engine::Node* node);

    // ---- Sewing

    void initSewClothJson();
    void setVisibleWithSewSymbol(int n, bool visible);
    /// Shows the symbol of the seam the next dot belongs to.
    void checkIsShowSewSymbol();
    void setVisibleWithDotLight(bool visible, int n);
    void setvisibleWithClothLine(bool visible, int n);
    void playNeedleJumpAni(KQSprite* needle);
    void playNeedleSpriteSewAni(KQSprite* needle);
    bool needleSpriteOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool needleSpriteOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void needleSpriteOnTouchEnded(engine::Node* node, KQTouchEvent* event);

    // ---- Dyeing

    void initDrawClothJson();
    /// Builds the check grid of the canvas from the chosen cloth's coloured picture.
    void divedeRect(KQCanvas* canvas);
    /// The canvas's record; a new empty one (its canvas not set) when it has none.
    CanvasCleanInfo* getCanvasInfo(KQCanvas* canvas);
    /// The coverage check, at most once a second: the canvas read back and its cells tested.
    bool isFinishedDrawCloth(KQCanvas* canvas, float fraction);
    /// A new hidden coloured cloth of dye n for the composite.
    void changeDrawClothSprite(int dyeNo);
    /// Redraws target: sprite seen through the paint of canvas.
    void drawRenderAndCanvas(engine::RenderTexture* target, KQCanvas* canvas, KQSprite* sprite);
    /// Loads dye n into the brush, which slides in when it was hidden.
    void createTouchLayerBrush(int dyeNo);
    void createDyeItemMoveThing(KQSprite* item);
    void removeDyeItemMoveThing(KQSprite* item);
    /// Puts every dye but item back in the list.
    void restoreOtherDrawnItemState(KQSprite* item);
    void clearDrawClothCanvasInfo();
    bool drawClothItemOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool drawClothItemOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void drawClothItemOnTouchEnded(engine::Node* node, KQTouchEvent* event);
    bool drawClothTouchLayerOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool drawClothTouchLayerOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void drawClothTouchLayerOnToucheEnded(engine::Node* node, KQTouchEvent* event);

    // ---- The bow-knot

    void initDressupClothJson();
    /// The right bow-knot's copy lies on its prompt.
    bool isFinishedBowknot();
    void setVisibleWithTrueBowknotPrompt(int n, bool visible);
    void createBowknotItemMoveThing(KQSprite* item);
    void removeBowknotItemMoveThing(KQSprite* item);
    bool bowknotButtonOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool bowknotButtonOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void bowknotButtonOnTouchEnded(engine::Node* node, KQTouchEvent* event);

    // ---- The show

    /// Starts the show once: a cloth not owned yet first flies into the chooser, which unlocks it.
    void showSelectUILayerAndUnlockClothAni();
    /// The curtains and the timed show up to the snapshot.
    void showModelDressAni();
    /// The two friends walk in.
    void playNoMainModelInSceneAni();
    /// The three characters (only "mainModel" when mainOnly) take the visibility.
    void setVisibleWithDressShowModel(bool visible, bool mainOnly);
    void setVisibleWithShowParticle(bool visible);
    void createDressCameraAndNextButton();
    /// Makes the three characters draggable, pinchable, turnable and mirrored by a click, once each.
    void dressShowModelMoveAbleEvent();

private:
    /// The nodes of the cutting layout.
    struct CuttingNodes {
        engine::WeakPtr<KQSprite> scissors;
        engine::WeakPtr<KQSprite> smallFrame;
        engine::WeakPtr<KQSprite> clothThum;
        /// Cloth n's pictures on the table: [n - 1][0] "cloth02_00n_1" (uncut), [n - 1][1] the cut-out.
        engine::WeakPtr<KQSprite> clothPictures[5][2];
        /// Piece i's check area, picture ("clothChoose" of i + 1), mark and burst, at [i - 1].
        engine::WeakPtr<KQLayer> checkAreas[4];
        engine::WeakPtr<KQSprite> pieces[4];
        engine::WeakPtr<KQSprite> marks[4];
        engine::WeakPtr<engine::ParticleSystemQuad> bursts[4];
        engine::WeakPtr<KQLayer> snipArea;
    };
    /// The nodes of the choice dialog.
    struct ChooseNodes {
        engine::WeakPtr<KQSprite> buttons[3];
        engine::WeakPtr<KQSprite> lights[3];
        engine::WeakPtr<engine::ParticleSystemQuad> glows[3];
        engine::WeakPtr<KQSprite> fingers[3];
        engine::WeakPtr<engine::Label> title;
        engine::WeakPtr<engine::Label> secondTitle;
        /// "tips", "scissor", "number01", "needle01", "number02", "dye", "number03", "bowknot",
        /// "number04", revealed in this order after the choice.
        engine::WeakPtr<engine::Node> tasks[9];
        engine::WeakPtr<KQSprite> clothBody;
        engine::WeakPtr<KQSprite> tipsBowknot;
        engine::WeakPtr<KQSprite> bowknot;
        engine::WeakPtr<KQSprite> dye;
    };
    /// The nodes of the sewing layout; the lights and lines are numbered 1 to 10 at [n - 1].
    struct SewingNodes {
        engine::WeakPtr<KQSprite> needle;
        engine::WeakPtr<KQSprite> needleButton;
        engine::WeakPtr<KQSprite> smallFrame;
        engine::WeakPtr<KQSprite> clothThum;
        engine::WeakPtr<KQSprite> dots[8];
        engine::WeakPtr<KQSprite> lights[10];
        engine::WeakPtr<engine::Node> lines[10];
        engine::WeakPtr<engine::Node> dottedLines[10];
        /// "symbol001" (dots 6 to 8) and "symbol002" (dots 1 to 5).
        engine::WeakPtr<KQSprite> symbols[2];
    };

    /// The end of the game once the countdown has ended (kTimeUpDelay after it).
    void endGameOnTimeUp();
    /// Builds and shows the game-end dialog with stars, its buttons wired.
    void openGameEndDialog(int stars);
    /// Looks the cutting layout's nodes up and hides them until cutting starts.
    void findCuttingNodes();
    /// Piece i (1 to 4) cut: its mark, burst, area, fade and points.
    void cutPiece(int i);
    /// After a piece's fade: when no piece is left, locks the scissors and hands over to sewing.
    void checkCutClothFinished();
    void findChooseNodes();
    void findSewingNodes();
    /// Sews dot n (1 to 8) with the needle.
    void sewDot(int n, KQSprite* needle);
    /// The eighth dot sewn: the last points; the needle's touch ends and it can no longer be dragged.
    void finishSewing(KQSprite* needle, KQTouchEvent* event);
    /// A touch's location in the space of node's parent.
    static engine::Vec2 touchInParentOf(const engine::Node* node, const KQTouchEvent* event);

    /// The nodes of the dyeing layout; the dyes at [n - 1].
    struct DyeNodes {
        engine::WeakPtr<KQScrollLayer> list;
        engine::WeakPtr<KQSprite> dyes[5];
        engine::WeakPtr<KQSprite> symbol;
        engine::WeakPtr<KQSprite> bigFrame;
        engine::WeakPtr<KQLayer> brushTouchLayer;
        engine::WeakPtr<KQSprite> cloth;
        engine::WeakPtr<KQSprite> clothThum;
        engine::WeakPtr<engine::Node> checkLayer;
    };
    /// The nodes of the bow-knot and show layout; numbered nodes at [n - 1].
    struct ShowNodes {
        engine::WeakPtr<KQScrollLayer> list;
        engine::WeakPtr<KQSprite> bowknots[5];
        engine::WeakPtr<KQSprite> cloth;
        engine::WeakPtr<KQSprite> clothThum;
        engine::WeakPtr<KQSprite> bigFrame;
        engine::WeakPtr<KQSprite> props[5];
        engine::WeakPtr<KQSprite> prompts[5];
        /// "curtainRight" and "curtainLeft".
        engine::WeakPtr<KQSkeletonAnimation> curtains[2];
        /// "mainModel", "friendModel001", "friendModel002".
        engine::WeakPtr<KQSkeletonAnimation> models[3];
        engine::WeakPtr<engine::ParticleSystemQuad> sparkles[4];
        /// What held the cloth during the steps, and the layer of the steps' things.
        engine::WeakPtr<engine::Node> stand;
        engine::WeakPtr<engine::Node> useToolLayer;
        engine::WeakPtr<engine::Node> clothThum01;
    };

    /// The tip of a dye or the brush in the space of "checkTrueSelectLayer"'s parent.
    engine::Vec2 dyeTipInCheckSpace(const KQTouchEvent* event) const;
    /// Whether the tip lies in "checkTrueSelectLayer".
    bool isDyeTipOnCloth(const KQTouchEvent* event) const;
    /// A stroke of the right dye starts at this touch.
    void startDyeStroke(KQTouchEvent* event);
    /// The coverage check passed: points, the second star, the coloured cloth, and 1 s later the
    /// bow-knot step.
    void finishDrawCloth();
    /// A wrong dye in the brush brought onto the cloth: the touch ends, the hint, the shake.
    void rejectWrongBrush(KQTouchEvent* event);
    void findDyeNodes();
    void findShowNodes();
    /// The bow-knot dropped on its prompt: it flies onto the cloth, and the step is over.
    void placeBowknot(KQSprite* item);
    /// The main character comes on in the made cloth, with the show's buttons.
    void showMainModelInScene();
    /// The new cloth with its bow-knot flies into the chooser's thumbnail, which unlocks it.
    void flyClothIntoChooser();
    /// A list's pause ends and it settles.
    static void resumeAndSettleList(KQScrollLayer* list);
    /// Hides an item dragged out of its list and makes its two copies, each only while missing:
    /// follower, a sprite of followerFile with the item's anchor point on the scene at kOverlayZOrder
    /// that follows the item, and placeholder, a sprite of the item's own picture with its anchor point
    /// at its saved position in the list. withSavedScale gives both copies the item's saved scale.
    void createDragCopies(KQSprite* item, const std::string& followerFile, bool withSavedScale,
                          engine::WeakPtr<KQSprite>& follower, engine::WeakPtr<KQSprite>& placeholder);
    /// Puts a dragged item back in its list: its actions stopped, it and the scene's touches enabled,
    /// shown at its saved position and scale; both copies removed and their fields null.
    void removeDragCopies(KQSprite* item, engine::WeakPtr<KQSprite>& follower,
                          engine::WeakPtr<KQSprite>& placeholder);

    using ToolTouchAble = bool (P003::*)(engine::Node*, KQTouchEvent*);
    using ToolTouchEnded = void (P003::*)(engine::Node*, KQTouchEvent*);
    /// Gives a dragged tool the scene's handlers of a touch's start, of each move (it may refuse the
    /// move) and of its end.
    void setToolTouchHandlers(KQBase* tool, ToolTouchAble touchAble, ToolTouchAble willMoveTo,
                              ToolTouchEnded touchEnded);

    CuttingNodes _cutNodes;
    ChooseNodes _chooseNodes;
    SewingNodes _sewNodes;
    DyeNodes _dyeNodes;
    ShowNodes _showNodes;
    /// The coverage check has passed: the dyeing step is over.
    bool _dyeFinished = false;
};
