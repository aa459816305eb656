/*
 * Builds the talk overlay up to the point where its lines can run: it reads the group's line
 * count, loads the talk layout, finds its nodes, sets their fixed texts and places, and wires taps
 * and skip. The order in init matters, since the lookup needs the layout and the two steps after
 * it use the nodes found. From then on the start action or a tap calls showPeopleTalk for the next
 * line, and the skip button calls closePeopleTalk. Nodes are held through weak pointers, because
 * the node tree owns them.
 */
#include "game/dialogue/PeopleTalkLayer.h"

#include <utility>

#include "config/ConfigDataTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkConfig.h"
#include "game/dressup/ModelLayer.h"
#include "game/shell/Common.h"
#include "game/shell/TQUtils.h"

namespace {

constexpr const char* kSkipSound = "Common:002";

/// Finds a node of the talk layout by name and kind; a missing one is logged once, here.
template <typename Node>
Node* lookUp(KQLayerJson* layout, const char* name, Node* (KQLayerJson::*find)(const char*) const) {
    // find is one of the layout's typed getters, so Node is deduced from it and the result needs
    // no cast.
    Node* node = (layout->*find)(name);
    if (!node) engine::log("PeopleTalkLayer: %s has no %s", PeopleTalkLayer::kTalkLayoutFile, name);
    return node;
}

}  // namespace

PeopleTalkLayer* PeopleTalkLayer::findOn(const engine::Node* scene) {
    // The cast also gives null when a node of another type carries the tag.
    return scene ? dynamic_cast<PeopleTalkLayer*>(scene->getChildByTag(kPeopleTalkTag)) : nullptr;
}

PeopleTalkLayer* PeopleTalkLayer::create(KQLayerJson* owner, std::string level, FrontOrBackTalk side) {
    return engine::createAutoreleased<PeopleTalkLayer>(owner, std::move(level), side);
}

// Constructor and destructor are defined here, where the node types that the header only
// forward-declares are complete.
PeopleTalkLayer::PeopleTalkLayer() = default;

PeopleTalkLayer::~PeopleTalkLayer() = default;

// Fails only when the base layer does; a missing talk group or layout is logged and still gives an
// overlay.
bool PeopleTalkLayer::init(KQLayerJson* owner, std::string level, FrontOrBackTalk side) {
    if (!KQLayer::init()) return false;
    initWithVariable(owner, std::move(level), side);
    KQLayerJson* layout = KQLayerJson::create(kTalkLayoutFile);
    if (layout) {
        layout->setPosition(engine::Vec2::ZERO);
        addChild(layout);
        _talkLayout = layout;
        findTalkLayoutNodes();
        initWithUIThing();
        initWithModel();
    } else {
        // Without its layout the overlay still runs its lines (and so its closed callback).
        engine::log("PeopleTalkLayer: %s does not load; the talk shows no lines", kTalkLayoutFile);
    }
    // Comes after initWithVariable, because the capture needs the owner, the level and the side.
    addFuzzyEffect();
    return true;
}

void PeopleTalkLayer::initWithVariable(KQLayerJson* owner, std::string level, FrontOrBackTalk side) {
    _ownerLayout = owner;
    _levelString = std::move(level);
    _side = side;
    _sideWord = side == FrontOrBackTalk::Back ? "back" : "front";
    _currentLine = 0;
    const PeopleTalkConfig* header =
        ConfigDataTemplate<PeopleTalkConfig>::find(PeopleTalkConfig::talkKey(_levelString, _sideWord, 0));
    // With no lines the first showPeopleTalk closes the talk, as the line number steps to 1 and is
    // already past 0. The closed callback therefore still runs for an unknown level.
    _lineCount = header ? header->lineCount : 0;
    if (!header)
        engine::log("PeopleTalkLayer: no talk %s:%s; it closes at its start", _levelString.c_str(),
                    _sideWord.c_str());
}

void PeopleTalkLayer::findTalkLayoutNodes() {
    KQLayerJson* layout = _talkLayout.get();
    _girlPlaceholder = lookUp(layout, "modle001", &KQLayerJson::getSubSkeleton);
    for (int speaker = 2; speaker <= 5; ++speaker) {
        // Speaker 2 is looked up as "modle002" and kept at index 0, speaker 5 as "modle005" at
        // index 3. The names must match the layout's spelling.
        _speakers[speaker - 2] =
            lookUp(layout, kq::format("modle%03i", speaker).c_str(), &KQLayerJson::getSubSkeleton);
    }
    _girlBox = lookUp(layout, "talk001", &KQLayerJson::getSubSprite);
    _girlText = lookUp(layout, "talkLabel001", &KQLayerJson::getSubLabel);
    _girlName = lookUp(layout, "modelName001", &KQLayerJson::getSubLabel);
    _otherBox = lookUp(layout, "talk002", &KQLayerJson::getSubSprite);
    _shortPlate = lookUp(layout, "talk002NameShort", &KQLayerJson::getSubSprite);
    _shortName = lookUp(layout, "modelNameShort", &KQLayerJson::getSubLabel);
    _longPlate = lookUp(layout, "talk002NameLong", &KQLayerJson::getSubSprite);
    _longName = lookUp(layout, "modelNameLong", &KQLayerJson::getSubLabel);
    _otherText = lookUp(layout, "talkLabel002", &KQLayerJson::getSubLabel);
    _narrationBox = lookUp(layout, "talk003", &KQLayerJson::getSubSprite);
    _narrationText = lookUp(layout, "talkLabel003", &KQLayerJson::getSubLabel);
    _touchLayer = lookUp(layout, "touchLayer", &KQLayerJson::getSubLayer);
    _skipButton = lookUp(layout, "skipButton", &KQLayerJson::getSubSprite);
    _skipLabel = lookUp(layout, "skip", &KQLayerJson::getSubLabel);
    _goOnHint = lookUp(layout, "goOnButton", &KQLayerJson::getSubLabel);
}

void PeopleTalkLayer::initWithUIThing() {
    if (engine::Label* hint = _goOnHint.get()) {
        // Starts transparent, so the hint stays unseen until its timer fades it in.
        hint->setOpacity(0);
        hint->setLocalZOrder(1000);
        hint->setString(Common::getMessageText("talkClick:tips"));
    }
    if (KQSprite* skip = _skipButton.get()) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        // Placed from the screen's edges and not from the layout: 90 in from the right of the
        // window size and 60 below the top of the visible area. With a visible origin of y 0 and a
        // visible height of 640, y is 580.
        skip->setPosition(director->getWinSize().width - 90,
                          origin.y + director->getVisibleSize().height - 60);
    }
    if (engine::Label* caption = _skipLabel.get())
        caption->setString(Common::getMessageText("talkSkip:skip"));
}

void PeopleTalkLayer::initWithModel() {
    KQLayerJson* layout = _talkLayout.get();
    ModelLayer* model = ModelLayer::create(layout);
    if (model) {
        layout->addChild(model);
        _talkModel = model;
        // The layout's skeleton only marks where the girl stands and how large she is; her body
        // takes over its position and both scales, and the marker is then hidden.
        if (KQSkeletonAnimation* placeholder = _girlPlaceholder.get()) {
            KQSkeletonAnimation* body = model->getModelSkeleton();
            if (body) {
                body->setPosition(placeholder->getPosition());
                body->setScaleX(placeholder->getScaleX());
                body->setScaleY(placeholder->getScaleY());
            }
            placeholder->setVisible(false);
        }
        // As a child of the model the box shows and hides with her. showModelVisible relies on
        // this: it switches the model for speaker 1 but never the girl's box.
        TQUtils::reorderNodeToOtherParent(_girlBox.get(), model);
    } else {
        engine::log("PeopleTalkLayer: the dressed girl cannot be built; her lines show no one");
    }
    // Speaker 0 matches no one, so the girl, the four skeletons and the other two boxes are hidden
    // until the first line.
    showModelVisible(0, "");

    if (KQLayer* touchLayer = _touchLayer.get())
        touchLayer->setOnClick([this](engine::Node*, KQTouchEvent*) { peopleTalkTouchLayerOnClick(); });
    if (KQSprite* skip = _skipButton.get()) {
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(skip, {});
        skip->setOnClick([this](engine::Node*, KQTouchEvent*) {
            // The flag is read at the click, so setPlaySkipButtonSound also works after the
            // overlay is built.
            if (_playSkipSound) Common::sound.play(kSkipSound);
            closePeopleTalk();
        });
    }
}

void PeopleTalkLayer::startPeopleTalk(float delay) {
    if (_closing) return;
    // A second call replaces a start still waiting, so one line is shown and not two. A call with
    // 1 s followed 0.5 s later by one with 2 s shows it 2.5 s after the first call.
    stopActionByTag(kStartActionTag);
    engine::Action* start = engine::Sequence::create(engine::DelayTime::create(delay),
                                                     engine::CallFunc::create([this] { showPeopleTalk(); }));
    start->setTag(kStartActionTag);
    runAction(start);
}

void PeopleTalkLayer::setPeopleTalkClosedCallBack(std::function<void()> callback) {
    // The callback is read only when the closing wait ends, so one set before then still counts,
    // even if the talk is already closing.
    _closedCallback = std::move(callback);
}

void PeopleTalkLayer::onEnterTransitionDidFinish() {
    KQLayer::onEnterTransitionDidFinish();
    startTimerWithClickGoOnLabel();
}
