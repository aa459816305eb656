#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/minigames/DrinkRules.h"
#include "game/minigames/FruitBoard.h"
#include "game/shell/PBase.h"

namespace engine {
class Label;
class Node;
class ParticleSystemQuad;
}  // namespace engine

class KQLayer;
class KQLayerJson;
class KQSkeletonAnimation;
class KQSprite;
class KQTouchEvent;
class ModelLayer;
class TQFruitSprite;

/// The ice-cream game (GameNumber 4, the levels of chapter 5). The player chooses one of five juices,
/// which sets three fruit targets and a number of steps; swaps neighbouring fruits on a match-three
/// board until all three targets are met or the steps run out, each target met winning a star; with
/// a star or more serves ice creams to the girl and a friend in the feeding show; then the back talk
/// and the game-end dialog end the level.
///
/// One class, one source file per concern: P004.cpp (building, the choice of juice, the how-to-play
/// dialog, the end of the level), P004Targets.cpp (targets, steps and stars), P004Board.cpp (the
/// board's fruits and its rules read over them, the hint), P004BoardTouch.cpp (touches and swaps),
/// P004Cascade.cpp (the waves of removal, gravity and refill, combo words, the shuffle of a dead
/// board, the start animation) and P004Show.cpp (the feeding show). The board's rules themselves are
/// the plain functions of FruitBoard.h and FruitCascade.h; the scene reads a FruitBoard of its fruits
/// before each rule. Main thread only.
///
/// The board refuses touches while a swap and the waves it starts run, and once the game has
/// finished, so that a second swap never reaches a board that is busy or being removed; the feeding
/// show starts once.
class P004 : public PBase {
public:
    // ---- Action tags
    /// A fruit's drop.
    static constexpr int kFruitDropActionTag = 3412;
    /// A fruit's swap move.
    static constexpr int kFruitSwapActionTag = 5824;
    /// The hint: the pending hint on the scene and the pulse of each hinted fruit.
    static constexpr int kPromptActionTag = 5678;
    /// The scene's pending re-enabling of every fruit.
    static constexpr int kEnableFruitsActionTag = 8765;

    // ---- Layouts
    static constexpr const char* kChooseFile = "game/json/drinkChoose.json";
    static constexpr const char* kBoardFile = "game/json/drink.json";
    static constexpr const char* kHowToPlayFile = "game/json/drink_win001.json";
    static constexpr const char* kNoticeFile = "game/json/drink_win002.json";
    static constexpr const char* kShowFile = "game/json/drinkShow.json";
    static constexpr const char* kTalkFile = "game/json/talk.json";
    /// The frame behind every cell, and the select light of a tap-tap swap.
    static constexpr const char* kFramePicture = "game/03_icecream/fruit999.png";

    // ---- Timings (seconds)
    static constexpr float kSwapSeconds = 0.2f;
    static constexpr float kSwapEnableDelay = 0.4f;
    static constexpr float kSettleEnableDelay = 0.5f;
    static constexpr float kWaveSeconds = 0.7f;
    static constexpr float kPromptDelay = 5.0f;
    static constexpr float kStartEnableDelay = 1.6f;
    static constexpr float kDeadBoardShuffleDelay = 0.5f;
    static constexpr float kHowToPlayCloseDelay = 5.0f;
    static constexpr float kEndTalkDelay = 2.0f;

    /// The registry's functions: the scene built with param in sceneParam, and its files queued.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();

    P004();
    ~P004() override;

    GameNumber getGameNumber() const override { return kGameIcecream; }
    bool init() override;
    /// Loads the board layout and builds the board, hidden.
    void initSceneJson(const char* file) override;
    /// PBase's, then the front talk 1 s later.
    void onEnterTransitionDidFinish() override;

    // ---- The frame: the choice of juice and the end of the level (P004.cpp)

    void initVariable();
    void initDrinkChooseJson();
    /// Lights exactly the light of juice (-1: none).
    void setVisibleWithSelectLight(KQLayerJson* choice, int juice);
    /// The juice chosen: targets and steps set, the board comes in, then the how-to-play dialog.
    void chooseFinishedEnterToPlay(KQLayerJson* choice);
    /// The how-to-play dialog, closing by itself after closeAfter seconds; when it closes the fruits
    /// spin in and the hint is armed.
    void showHowToPlayPrompt(float closeAfter);
    /// After the feeding show: the back talk, then the game-end dialog; once.
    void showPeopleTalkWithGameEnded(KQLayerJson* show);
    /// After delay, the game-end dialog for winStarCount.
    void showWinGameDialog(float delay);
    /// The scene again, from the loading scene.
    void resetGame();

    // ---- Targets, steps and stars (P004Targets.cpp)

    void initWillGetFruitCount();
    int getGameTotalStepCountInt() const;
    void initGameStepCount();
    /// The tens and units of steps on the step counter.
    void exchangeStepCountToPic(int steps);
    /// The counter shows stepCount; animated, the falling mark shows a step spent.
    void refreshGameStepCountData(bool animate);
    /// The collected counts and the stars; animated, the count of target (1 to 3) pulses and a star
    /// won shows with its burst.
    void refreshGetFruitCountData(bool animate, int target);
    /// The stars "star001" to "star003" that exist and are won ("getStar").
    int getWinStarCount() const;
    bool isGetAllStar() const;
    bool isNoStep() const;
    bool isFinishedThisGame() const;

    // ---- The board (P004Board.cpp)

    /// The rows (the placeholders "fruit%03i_001" found from 1 in a run, at most 10) and columns.
    int getHorizontalCountWithMap() const;
    int getVerticalCountWithMap() const;
    void setVisibleWithAllMarkFruit(bool visible);
    /// The first fruit of allFruits in the cell; null outside the board or for a cell without one.
    TQFruitSprite* getFruiteSprite(int row, int column) const;
    FruitStyle getFruitSpriteStyle(int row, int column) const;
    /// The line rule at the cell for a fruit of style, over the fruits as they stand.
    bool isRemoveThisFruitSprite(int row, int column, FruitStyle style) const;
    FruitStyle getRandomFruitInt(int row, int column, bool avoidLines) const;
    /// Builds the board: its grid from the placeholders, a fill with a possible move and no line,
    /// the frames; shown or hidden; the counts emptied and the caption of the steps set.
    void initFruitMap(bool visible);
    void initRandomFruitMap();
    void initFruitMapSquareFrame();
    /// Registers a new fruit: its cell and kind, in allFruits, with the touch callbacks.
    void setFruitTouchEvent(TQFruitSprite* fruit, int row, int column, FruitStyle style);
    /// The two fruits exchange their cells (nothing moves on screen).
    void exchangeFruitPosState(TQFruitSprite* a, TQFruitSprite* b);
    bool isWillRemoveThisFruitWithMove(TQFruitSprite* fruit, MoveWay way) const;
    /// The fruit and the two it would line up with, moved in way.
    std::vector<engine::RefPtr<TQFruitSprite>> _getCanRemoveFruitVector(TQFruitSprite* fruit,
                                                                        MoveWay way) const;
    /// Such a list for the first possible move of the board, or an empty list.
    std::vector<engine::RefPtr<TQFruitSprite>> getCanRemoveFruitVector() const;
    bool isDieMap() const;
    /// count distinct fruits in random order (count held within the number of fruits).
    std::vector<engine::RefPtr<TQFruitSprite>> getRandomFruitWithMap(int count) const;
    /// The fruit in the neighbour cell of fruit in way, or null (with the two log lines).
    TQFruitSprite* getSecondFruit(TQFruitSprite* fruit, MoveWay way) const;
    void removeFruitFromAllFruitsVector(TQFruitSprite* fruit);
    void setAllFruitEnabled(bool enabled);
    /// The hint: after delay the fruits of the first possible move pulse, again every delay + 0.8 s.
    void playPromptAniWithCanRemoveFruit(float delay);
    void stopPromptAniWithCanRemoveFruit();

    /// The board as the rules read it: its cells and the kind of the first fruit in each.
    FruitBoard currentFruitBoard() const;
    /// Where the fruits of cell stand, in the board layout's space (the placeholder's place).
    engine::Vec2 getFruitCellPosition(FruitCell cell) const;
    /// The cells of allFruits in list order.
    std::vector<FruitCell> fruitCellsInOrder() const;

    // ---- Touches and swaps (P004BoardTouch.cpp)

    bool fruitOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool fruitOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void fruitOnTouchEnded(engine::Node* node, KQTouchEvent* event);
    void setSelectLightVisible(TQFruitSprite* fruit, bool visible);
    bool isShowSelectLight() const;
    bool isNearbySelectLightFruit(TQFruitSprite* fruit) const;
    /// Both fruits move to each other's cell in 0.2 s, then done (when set); the board is disabled and
    /// (unless the game has finished) enabled again 0.4 s later.
    void playChangeFruitPosAni(TQFruitSprite* a, TQFruitSprite* b, const std::function<void()>& done);
    /// After a's move: a step is spent and the waves begin when either fruit stands in a line, else
    /// the two swap back.
    void checkIsRemoveMove(TQFruitSprite* a, TQFruitSprite* b);
    /// Whether the board is in a swap or a chain of waves the player started (touches are refused).
    bool isBoardBusy() const { return _boardBusy; }

    // ---- The cascade (P004Cascade.cpp)

    /// One wave: every fruit in a line goes, the others fall, new ones drop in, and 0.7 s later the
    /// next wave; or, with no line, the board settles.
    void refreshFruitMap();
    void playRemoveFruitAni();
    void runRemoveAction(TQFruitSprite* fruit);
    void playRemoveFruitParticle(TQFruitSprite* fruit);
    void addFruitToRemoveVector(TQFruitSprite* fruit);
    void playNoRemoveFruitMoveAni();
    void createNewRandomFruit();
    void playFruitDropAni(TQFruitSprite* fruit, float duration, engine::Vec2 target, float delay);
    void addEffectsWordCount();
    void showRemoveEffectsWord(int waves);
    void setVisibleWithAllRemoveEffectsWord(bool visible);
    /// After delay, fruits of a board without a possible move swap cells in pairs.
    void dieMapExchange(float delay);
    /// The fruits spin in; the board is enabled 1.6 s later.
    void playInitFruitMapAni();

    // ---- The feeding show (P004Show.cpp)

    /// The show after the board (once): with no star the game-end dialog instead.
    void initDrinkShowJson();
    void playDrinkShowAni(KQLayerJson* layout);
    void setJuiceMoveEvent(KQLayerJson* layout, KQSprite* icecream);
    bool icecreamOnTouchAble(engine::Node* node, KQTouchEvent* event);
    bool icecreamOnWillMoveTo(engine::Node* node, KQTouchEvent* event);
    void icecreamOnTouchEnded(engine::Node* node, KQTouchEvent* event);
    KQSprite* getIcecreamSpoon(KQSprite* icecream) const;
    KQSprite* getIcecreamSpoonWithIcecream(KQSprite* spoon) const;
    /// The character whose mouth area holds the world point (its number in its user tag), or null.
    KQSkeletonAnimation* getModelSkWithJuice(KQLayerJson* layout, engine::Vec2 worldPoint) const;
    void playModelHappyAniWithDrinkFinish(KQSkeletonAnimation* skeleton);
    void playEatEndIcecreamParticle(KQSprite* icecream, KQSprite* spoon, int index);
    void checkEatAllIcecream();
    void restoreSpoon(KQSprite* spoon);
    void setEnabedWithIcecream(KQLayerJson* layout, bool enabled);
    void playTipsWithDrinkToModel(KQLayerJson* layout);
    void stopTipsWithDrinkToModel(KQLayerJson* layout);
    bool isDrinkShowStarted() const { return _drinkShowStarted; }

    // ---- Fields, in the order the game keeps them

    int rowCount = 0;
    int columnCount = 0;
    std::vector<engine::RefPtr<TQFruitSprite>> allFruits;
    std::vector<engine::RefPtr<KQSprite>> squareFrames;
    std::vector<engine::RefPtr<TQFruitSprite>> removeFruits;
    /// The stars won on the board, stored when the show starts; the game-end dialog's stars.
    int winStarCount = 0;
    /// The chosen juice, 1 to 5.
    int selectedJuice = -1;
    engine::WeakPtr<engine::ParticleSystemQuad> chooseParticle;
    engine::WeakPtr<ModelLayer> showModel;
    engine::WeakPtr<KQLayerJson> drinkShowJson;
    /// The two ice creams: [0] the girl's, [1] the friend's.
    std::vector<engine::RefPtr<KQSprite>> showIcecreams;
    std::array<bool, 2> icecreamEaten{};
    std::vector<int> gotFruitCounts;
    std::vector<int> targetFruitCounts;
    std::vector<FruitStyle> targetFruitStyles;
    int stepCount = -1;
    /// The end for want of steps has been started.
    bool stepsOutHandled = false;
    engine::RefPtr<TQFruitSprite> selectLight;
    std::vector<engine::RefPtr<TQFruitSprite>> promptFruits;
    int removeWaveCount = 0;

private:
    /// The choice layout's nodes.
    struct ChooseNodes {
        engine::WeakPtr<KQLayerJson> layout;
        std::array<engine::WeakPtr<KQSprite>, kJuiceCount> juices;
        std::array<engine::WeakPtr<KQSprite>, kJuiceCount> lights;
        engine::WeakPtr<KQSprite> home;
        engine::WeakPtr<KQSprite> start;
    };
    /// The board layout's nodes, looked up when it is loaded.
    struct BoardNodes {
        engine::WeakPtr<KQSprite> home;
        std::array<engine::WeakPtr<KQSprite>, kFruitTargetCount> targetIcons;
        std::array<engine::WeakPtr<engine::Label>, kFruitTargetCount> neededLabels;
        std::array<engine::WeakPtr<engine::Label>, kFruitTargetCount> collectedLabels;
        std::array<engine::WeakPtr<KQSprite>, kFruitTargetCount> stars;
        engine::WeakPtr<engine::Label> stepTens;
        engine::WeakPtr<engine::Label> stepUnits;
        engine::WeakPtr<engine::Label> stepDrop;
        engine::WeakPtr<engine::Label> stepCaption;
        std::array<engine::WeakPtr<KQSprite>, 4> comboWords;
        /// The placeholder of every cell of the grid, row by row (null for a hole).
        std::vector<engine::WeakPtr<KQSprite>> placeholders;
    };
    /// The show layout's nodes.
    struct ShowNodes {
        /// The girl ("mainModel") and the three friends, in the numbering of the mouth test.
        std::array<engine::WeakPtr<KQSkeletonAnimation>, 4> characters;
        std::array<engine::WeakPtr<KQLayer>, 4> mouths;
        engine::WeakPtr<KQSprite> mainPlace;
        engine::WeakPtr<KQSprite> friendPlace;
        engine::WeakPtr<KQSprite> mainSpoon;
        engine::WeakPtr<KQSprite> friendSpoon;
        std::array<engine::WeakPtr<KQSprite>, 2> fingers;
        std::array<engine::WeakPtr<KQSprite>, 2> fingerEnds;
        engine::WeakPtr<KQSprite> next;
    };

    /// The choice made visible once the front talk has closed: the juices, buttons, particle and the
    /// light of juice 1.
    void showDrinkChoice(KQLayerJson* choice);
    /// A tap on juice number juice.
    void onJuiceClick(KQLayerJson* choice, int juice);
    void lookUpBoardNodes();
    /// The placeholder of a cell, or null.
    KQSprite* placeholderOf(FruitCell cell) const;
    /// The fruits of the cells, in order (cells without fruit left out).
    std::vector<engine::RefPtr<TQFruitSprite>> fruitsInCells(const std::vector<FruitCell>& cells) const;
    /// A swap the player asks for: the board is busy until it settles.
    void startPlayerSwap(TQFruitSprite* first, TQFruitSprite* second);
    /// The board has settled after n waves.
    void settleFruitMap(int waves);
    void lookUpShowNodes(KQLayerJson* show);
    void addShowButtons(KQLayerJson* show);

    ChooseNodes _choose;
    BoardNodes _board;
    ShowNodes _show;
    /// The grid the placeholders make (its kinds unused): which cells exist.
    FruitBoard _grid;
    bool _boardBusy = false;
    bool _drinkShowStarted = false;
    bool _endTalkStarted = false;
    /// The weak handle the touch callbacks hold.
    engine::WeakPtr<P004> _self;
};
