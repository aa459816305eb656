/*
 * Plays a talk that moves on by one step per tap, over a layout read from a scene file. init looks
 * up the nodes and leaves the touch layer and the skip button disabled; a delayed start after the
 * enter transition enables them and shows the first line. Each accepted tap then reaches
 * playAutoOpStory, which changes pictures, opens books and asks for the next line of the
 * configured talk. The last step and the skip button both end in gotoNextScene, where a flag lets
 * a single scene change through.
 */
#include "game/dialogue/P012.h"

#include "config/ConfigDataTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/GoOnHint.h"
#include "game/dialogue/PeopleTalkConfig.h"
#include "game/dressup/ModelLayer.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "kit/ZDToolbar.h"

namespace {

/// The story step at which each change happens.
constexpr int kStepSecondPicture = 2;
constexpr int kStepFirstBook = 3;
constexpr int kStepSecondBook = 4;
constexpr int kStepLastLine = 5;
constexpr int kStepLeave = 6;
/// How far above the first book the second one is drawn once it has opened.
constexpr int kSecondBookZAbove = 5;

void playOnce(KQSkeletonAnimation* book) {
    if (book) book->playAnimation("aniIdle", false, 0);
}

}  // namespace

engine::Node* P012::createSceneNode(void* param) {
    return PBase::createSceneNode<P012>(param);
}

void P012::asyncLoadSceneResource() {
    KQLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, {});
}

bool P012::init() {
    if (!PBase::init()) return false;
    // Must come before the layout is read: initSceneJson sets _mainModel, which this call would
    // clear again.
    initVariable();
    initSceneJson(kLayoutFile);
    return true;
}

void P012::initVariable() {
    _mainModel = nullptr;
    _storyStep = 0;
    _currentLine = 0;
    // Row 0 of a talk is its header and holds the number of lines; the lines themselves count from
    // 1. Without a header the count stays 0, so refreshTalkLabelMessage looks up no line while
    // taps still move the pictures on.
    const PeopleTalkConfig* header =
        ConfigDataTemplate<PeopleTalkConfig>::find(PeopleTalkConfig::talkKey(kTalkLevel, kTalkSide, 0));
    _lineCount = header ? header->lineCount : 0;
    if (!header) engine::log("P012TalkOp: no talk %s:%s; the story shows no lines", kTalkLevel, kTalkSide);
}

void P012::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    if (!sceneJson) return;
    const LayoutNodes nodes(sceneJson.get(), "P012TalkOp");
    _talkLabel = nodes.label("talkLabel001");
    _textBox = nodes.node("talk_op001");
    _firstPicture = nodes.node("talk_op02_2");
    _secondPicture = nodes.node("talk_op03_3");
    _book = nodes.node("book");
    _firstBook = nodes.skeleton("book001");
    _secondBook = nodes.skeleton("book002");
    _touchLayer = nodes.layer("touchLayer");
    _skipButton = nodes.sprite("skipButton");
    _skipLabel = nodes.label("skip");
    _goOnHint = nodes.label("goOnButton");
    initWithUIThing();
    initWithModel();
    initWithOpStory();
}

void P012::initWithUIThing() {
    if (KQSprite* skip = _skipButton.get()) {
        skip->setVisible(true);
        skip->setPosition(winSize.width - 90, visibleOrigin.y + visibleSize.height - 60);
        skip->setOnClick([this](engine::Node*, KQTouchEvent*) {
            // Ends the hint's wait, which runs as an action of this scene.
            stopAllActions();
            gotoNextScene();
        });
    }
    if (engine::Label* caption = _skipLabel.get())
        caption->setString(Common::getMessageText("talkSkip:skip"));
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameWelcome, nullptr, false); }));
    if (KQLayer* touchLayer = _touchLayer.get()) {
        touchLayer->setOnClick(
            [this](engine::Node* node, KQTouchEvent* event) { touchLayerOnClick(node, event); });
        touchLayer->setEnabled(false, true);
    }
    if (KQSprite* skip = _skipButton.get()) skip->setEnabled(false, true);
    if (engine::Label* hint = _goOnHint.get()) {
        hint->setOpacity(0);
        hint->setLocalZOrder(kGoOnHintZOrder);
        hint->setString(Common::getMessageText("talkClick:tips"));
    }
}

void P012::initWithModel() {
    KQLayerJson* layout = sceneJson.get();
    ModelLayer* model = ModelLayer::create(layout);
    if (!model) {
        engine::log("P012TalkOp: the dressed girl cannot be built; the story goes on without her");
        return;
    }
    // The layout's own skeleton serves here only for its drawing order, which the model takes
    // over; without it the model goes to 0.
    KQSkeletonAnimation* place = layout->getSubSkeleton("mainModel");
    layout->addChild(model, place ? place->getLocalZOrder() : 0);
    _mainModel = model;
}

void P012::initWithOpStory() {
    // These come into view later: the text box with the first line, the second picture and the
    // book at step 2.
    setNodeVisible(_secondPicture.get(), false);
    setNodeVisible(_book.get(), false);
    setNodeVisible(_textBox.get(), false);
}

void P012::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    startTimerWithClickGoOnLabel();
    // Drops a start still pending from an earlier entry; two of them would move on by two lines.
    stopActionByTag(kStartActionTag);
    engine::Action* start = engine::Sequence::create(engine::DelayTime::create(kStartDelaySeconds),
                                                     engine::CallFunc::create([this] {
                                                         // The scene may already be on its way out, and
                                                         // enabling input now would undo what gotoNextScene
                                                         // switched off.
                                                         if (_leaving) return;
                                                         if (KQLayer* touchLayer = _touchLayer.get())
                                                             touchLayer->setEnabled(true, true);
                                                         if (KQSprite* skip = _skipButton.get())
                                                             skip->setEnabled(true, true);
                                                         refreshTalkLabelMessage();
                                                     }));
    start->setTag(kStartActionTag);
    runAction(start);
}

void P012::onExit() {
    PBase::onExit();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Stored on the way out because gotoNextScene still has to read the old value to choose its
    // target. Leaving by the back key marks the talk as shown too.
    store.setBoolForKey(kFirstShowKey, false);
    store.flush();
}

void P012::refreshTalkLabelMessage() {
    // Counts up even if no row is found, so a gap in the table costs one line and the next tap
    // asks for the one after it.
    ++_currentLine;
    if (_currentLine == 1) setNodeVisible(_textBox.get(), true);
    if (_lineCount < _currentLine) return;
    const PeopleTalkConfig* row = ConfigDataTemplate<PeopleTalkConfig>::find(
        PeopleTalkConfig::talkKey(kTalkLevel, kTalkSide, _currentLine));
    if (!row) {
        engine::log("P012TalkOp: no line %d of %s:%s", _currentLine, kTalkLevel, kTalkSide);
        return;
    }
    if (engine::Label* label = _talkLabel.get()) label->setString(row->text);
    // A line without a mood leaves the model's current animation alone.
    if (!row->mood.empty())
        if (ModelLayer* model = _mainModel.get()) model->playModelAnimation(row->mood.c_str(), false);
}

void P012::startTimerWithClickGoOnLabel() {
    restartGoOnHint(this, _goOnHint.get());
}

void P012::touchLayerOnClick(engine::Node*, KQTouchEvent*) {
    // A refused tap neither restarts the hint's wait nor moves the story on.
    if (!KQUtils::canClick("clickTalkOp", kTapRepeatMs)) return;
    startTimerWithClickGoOnLabel();
    playAutoOpStory();
}

void P012::playAutoOpStory() {
    ++_storyStep;
    switch (_storyStep) {
        case 1:
        case kStepLastLine:
            refreshTalkLabelMessage();
            break;
        case kStepSecondPicture:
            setNodeVisible(_firstPicture.get(), false);
            setNodeVisible(_secondPicture.get(), true);
            setNodeVisible(_book.get(), true);
            Common::sound.play("Common:041");
            refreshTalkLabelMessage();
            break;
        case kStepFirstBook:
            Common::sound.play("Common:040");
            playOnce(_firstBook.get());
            refreshTalkLabelMessage();
            break;
        case kStepSecondBook:
            Common::sound.play("Common:040");
            playOnce(_secondBook.get());
            if (KQSkeletonAnimation* second = _secondBook.get())
                if (KQSkeletonAnimation* first = _firstBook.get())
                    second->setLocalZOrder(first->getLocalZOrder() + kSecondBookZAbove);
            refreshTalkLabelMessage();
            break;
        case kStepLeave:
            gotoNextScene();
            break;
        default:
            break;
    }
}

void P012::gotoNextScene() {
    if (_leaving) return;
    // Skip, the last tap and a late start must not start a second scene change.
    _leaving = true;
    if (KQLayer* touchLayer = _touchLayer.get()) touchLayer->setEnabled(false, true);
    if (KQSprite* skip = _skipButton.get()) skip->setEnabled(false, true);
    // The default of true covers a store that has no such key yet. That first showing leads to the
    // dress-up scene with the school set as the scene to follow; later ones go to the main scene.
    if (engine::KeyValueStore::instance().getBoolForKey(kFirstShowKey, true)) {
        // Both globals are set before the change of scene, so they are in place when the dress-up
        // scene is built.
        g_showSceneGetStarCount = 0;
        g_gotoNextSceneWithDressFinished = kGameShowSchool;
        Loading::gotoScene(kGameDressUp, nullptr, false);
    } else {
        Loading::gotoScene(kGameMain, nullptr, false);
    }
}
