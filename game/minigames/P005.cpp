// The music and dance game: building the scene, its fields and layout nodes, the targets and the timer.
#include "game/minigames/P005.h"

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/MusicDanceRules.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDToolbar.h"

namespace {

// Builds the scene in one pass: the music and fields, then the layout with its nodes, the targets
// and timer, and last the opening talk, whose closing carries the game on. The node pointers are
// looked up once and may be null, so each use is guarded and a missing node costs only its own
// part of the display. The counts and the playing time come from the settings rows of
// g_playerLevelString. The three targets are tied to the play code by tags: an icon's tag is its
// picture number.
constexpr const char* kBuildMusic = "BGM:011";
constexpr const char* kTitleMessage = "music:titleName";
constexpr const char* kTargetIconFormat = "game/04_music/%03ithum.png";

}  // namespace

void P005::asyncLoadSceneResource() {
    KQLayerJsonPreload* preload = KQLayerJsonPreload::getInstance();
    for (const char* file : {kLayoutFile, kHowToPlayFile, PeopleTalkLayer::kTalkLayoutFile})
        preload->asyncPreload(file, nullptr, {});
}

bool P005::init() {
    if (!PBase::init()) return false;
    Common::sound.playBackgroundMusic(kBuildMusic, -1);
    // Must come before initSceneJson, which stores the timer in _progressBar; run afterwards, this
    // would clear it again.
    initVariable();
    initSceneJson(kLayoutFile);
    return true;
}

void P005::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Without a talk there is nothing to start here, as initSceneJson has already scheduled
    // onOpeningTalkClosed in its place.
    if (auto* talk = PeopleTalkLayer::findOn(this))
        talk->startPeopleTalk(1);
}

void P005::initVariable() {
    _throwMoveTime = 1.2f;
    _throwRotateTime = 1.2f;
    // The opening difficulty comes from a default DanceDifficulty, which overrides the initial
    // values of the two fields.
    _waveInterval = DanceDifficulty().waveInterval;
    _buttonsPerWave = DanceDifficulty().buttonsPerWave;
    _streak = nullptr;
    _noteIndex = 0;
    _cheerCount = 0;
    _countdownValue = 3;
    _progressBar = nullptr;
}

void P005::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    // The back key leads to the town map even when nothing else of the game could be built.
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameMain, nullptr, true); }));
    KQLayerJson* layout = sceneJson.get();
    if (!layout) return;
    // The shake of a miss puts the layout back where it was.
    layout->saveCurrentProperties();
    // Everything below works on the pointers found here, so the lookup comes first.
    findLayoutNodes();

    setLabelText(_title, Common::getMessageText(kTitleMessage));
    initWithScore();
    setNodeVisible(_musicLabel, false);

    PeopleTalkLayer* talk = PeopleTalkLayer::create(layout, g_playerLevelString, FrontOrBackTalk::Front);
    if (!talk) {
        engine::log("TQ : P005: no opening talk for %s", g_playerLevelString.c_str());
        // Scheduled as an action rather than called directly, so the next step does not start in
        // the middle of the scene's building.
        runActionDelay(0, [this] { onOpeningTalkClosed(); });
        return;
    }
    talk->setPlaySkipButtonSound(false);
    talk->setPeopleTalkClosedCallBack([this] { onOpeningTalkClosed(); });
    addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
}

void P005::findLayoutNodes() {
    const LayoutNodes nodes(sceneJson.get(), "P005");
    _title = nodes.label("music_title");
    _musicLabel = nodes.sprite("musicLabel");
    for (int i = 1; i <= 3; ++i) {
        _targetIcons[i - 1] = nodes.sprite(kq::format("danceThumIcon%03i", i).c_str());
        _willGetLabels[i - 1] = nodes.label(kq::format("willGetDanceNo%03i", i).c_str());
        _nowGetLabels[i - 1] = nodes.label(kq::format("nowGetDanceNo%03i", i).c_str());
        _stars[i - 1] = nodes.sprite(kq::format("star%03i", i).c_str());
        _dancers[i - 1] = nodes.skeleton(kq::format("muiceModel%02i", i).c_str());
        _streamers[i - 1] = nodes.particle(kq::format("caidai00%01i", i).c_str());
        // The second set of streamers follows the first: for i = 1, "caidai001" goes to index 0
        // and "caidai101" to index 3.
        _streamers[i + 2] = nodes.particle(kq::format("caidai10%01i", i).c_str());
    }
    _touchLayer = nodes.layer("touchLayer");
    for (int spot = 1; spot <= 5; ++spot)
        _spots[spot - 1] = nodes.sprite(kq::format("dance%03i", spot).c_str());
    _countdown = nodes.sprite("countdown");
    _stageLight = nodes.particle("light001");
    _danceBg = nodes.node("danceBg");
}

// A missing row yields 0, which as a needed count means that the target's first hit already lights
// its star.
int P005::readSettingsInt(const std::string& key) {
    const MusicDanceSceneConfig* row = ConfigDataTemplateXml<MusicDanceSceneConfig>::find(key);
    if (!row) {
        engine::log("TQ : P005: the music settings have no row %s", key.c_str());
        return 0;
    }
    return static_cast<int>(row->data);
}

void P005::initWithScore() {
    // The first three of the shuffled five become the targets, so they differ from each other.
    // With 4, 1, 5, 2, 3 the targets are 4, 1 and 5, and buttons with 2 or 3 are misses.
    _targetPictures = TQUtils::getShuffleIntVector(1, 5);
    for (int i = 1; i <= 3; ++i) {
        const int picture = _targetPictures[i - 1];
        if (KQSprite* icon = _targetIcons[i - 1]) {
            icon->loadSpriteTexture(kq::format(kTargetIconFormat, picture).c_str(), false, true);
            // playCheckDanceButtonAni compares this tag with a button's tag to tell a hit from a
            // miss.
            icon->setTag(picture);
        }
        const int needed = readSettingsInt(musicTargetCountKey(g_playerLevelString, i));
        // Both lists grow by one entry per target and are not cleared, so this must run once per
        // scene for index i - 1 to stay target i.
        _targetCounts.push_back(needed);
        _currentCounts.push_back(0);
        setLabelText(_willGetLabels[i - 1], kq::format("%i", needed));
        setLabelText(_nowGetLabels[i - 1], "0");
        if (KQSprite* star = _stars[i - 1]) {
            // Visibility doubles as the won mark: showFinishScoreStarAni ignores a star that is
            // already visible.
            star->setVisible(false);
            // Its saved scale is the scale it is shown at when won.
            star->saveCurrentProperties();
        }
    }

    if (_touchLayer) {
        _touchLayer->noClickMoveEffect();
        _touchLayer->setOnTouchAble(
            [this](engine::Node* node, KQTouchEvent* event) { return touchLayerOnTouchAble(node, event); });
        _touchLayer->setOnWillMoveTo(
            [this](engine::Node* node, KQTouchEvent* event) { return touchLayerOnWillMoveTo(node, event); });
        _touchLayer->setOnTouchEnded(
            [this](engine::Node* node, KQTouchEvent* event) { touchLayerOnTouchEnded(node, event); });
        // The handlers are in place, but no touch may reach them during the opening.
        _touchLayer->setEnabled(false, true);
    }
    for (KQSprite* spot : _spots)
        if (spot) spot->saveCurrentProperties();
    setNodeVisible(_countdown, false);
    setVisibleWithDanceModel(false);

    ProgressBarLayer* bar = ProgressBarLayer::create();
    if (!bar) return;
    // The field is only a weak pointer; the scene's child list keeps the bar alive.
    _progressBar = bar;
    addChild(bar, kOverlayZOrder);
    // Only the timer and the pause button show.
    bar->setVisibleWithProgress(false);
    bar->setTotalTime(readSettingsInt(musicLevelTimeKey(g_playerLevelString)));
    // The third star ends play through the same timeFinished, so the clock is one of two ways in.
    bar->setTimeEndCallBack([this] { timeFinished(); });
    bar->showPauseLayerCallBack([this] { pauseShow(); });
    bar->closePauseLayerCallBack([this] { pauseClose(); });
}
