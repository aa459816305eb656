// The show layer: its layout, the camera and next buttons with the camera's pulse, the dressed girl
// and the touch handling of every character, the tips finger and the interface's visibility.
#include "game/dressup/ShowSceneSelectFriendLayer.h"

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/ModelLayer.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"

ShowSceneSelectFriendLayer* ShowSceneSelectFriendLayer::create(KQLayerJson* ownerLayerJson,
                                                               const std::string& sceneKey) {
    return engine::createAutoreleased<ShowSceneSelectFriendLayer>(ownerLayerJson, sceneKey);
}

void ShowSceneSelectFriendLayer::runCallback(const Callback& callback) {
    if (!callback) return;
    const Callback copy = callback;
    copy();
}

ShowSceneSelectFriendLayer::ShowSceneSelectFriendLayer() = default;

ShowSceneSelectFriendLayer::~ShowSceneSelectFriendLayer() = default;

// The layout is loaded first because the three steps after it look their nodes up in it, and the
// owner is stored before them because the girl is built from it. Without a layout init still
// returns true; only a failure of the base makes it false.
bool ShowSceneSelectFriendLayer::init(KQLayerJson* owner, const std::string& key) {
    if (!KQLayer::init()) return false;
    ownerLayerJson = owner;
    sceneKey = key;
    if (KQLayerJson* layout = LayoutNodes::loadCentred(kLayoutFile, "ShowSceneSelectFriendLayer")) {
        addChild(layout);
        layerJson = layout;
    }
    initOtherUIButton();
    initSelectUILayer();
    initMainModelLayer();
    return true;
}

void ShowSceneSelectFriendLayer::onEnterTransitionDidFinish() {
    // The pulse starts here and not in init, so its first wait counts from the end of the
    // transition.
    KQLayer::onEnterTransitionDidFinish();
    playCameraAni();
}

// ---- Buttons

void ShowSceneSelectFriendLayer::initOtherUIButton() {
    const LayoutNodes nodes(layerJson.get(), "ShowSceneSelectFriendLayer");
    homeButton = nodes.sprite("home");
    cameraButton = nodes.sprite("camera");
    nextButton = nodes.sprite("next");

    // The show offers no home button: the scene's back key leads home.
    setNodeVisible(homeButton.get(), false);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size winSize = director->getWinSize();
    const engine::Size visibleSize = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Both buttons share one height, 60 below the top of the visible area: an origin y of 40 and a
    // visible height of 560 give 540.
    const float buttonY = origin.y + visibleSize.height - 60;
    if (KQSprite* camera = cameraButton.get()) {
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(camera, {});
        camera->setLocalZOrder(kButtonZOrder);
        camera->setPosition(origin.x + 60, buttonY);
        camera->setOnClick([this](engine::Node*, KQTouchEvent*) {
            stopCameraAni();
            runCallback(cameraButtonOnClick);
        });
    }
    if (KQSprite* next = nextButton.get()) {
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(next, {});
        next->setLocalZOrder(kButtonZOrder);
        next->setPosition(winSize.width - 70, buttonY);
        next->setOnClick([this](engine::Node*, KQTouchEvent*) { runCallback(nextButtonOnClick); });
    }
}

void ShowSceneSelectFriendLayer::playCameraAni() {
    KQSprite* camera = cameraButton.get();
    if (!camera) return;
    const float step = kCameraPulseStepSeconds;
    // One round is the wait and four steps, 5 + 4 x 0.3 = 6.2 s. It ends on scale 1, so the button
    // rests at its normal size during the next wait.
    camera->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kCameraPulseWait), engine::ScaleTo::create(step, kCameraPulseScale),
        engine::ScaleTo::create(step, 1.0f), engine::ScaleTo::create(step, kCameraPulseScale),
        engine::ScaleTo::create(step, 1.0f))));
}

void ShowSceneSelectFriendLayer::stopCameraAni() {
    KQSprite* camera = cameraButton.get();
    if (!camera) return;
    camera->stopAllActions();
    // The stop can fall in mid-swell, anywhere up to scale 1.2, so the normal size is set by hand.
    camera->setScale(1.0f);
}

void ShowSceneSelectFriendLayer::setVisibleWithUI(bool visible) {
    setNodeVisible(nextButton.get(), visible);
    setNodeVisible(cameraButton.get(), visible);
    setNodeVisible(moveLayer.get(), visible);
    setNodeVisible(tipsSk.get(), visible);
}

// ---- The girl and the touches of every character

void ShowSceneSelectFriendLayer::initMainModelLayer() {
    KQLayerJson* layout = layerJson.get();
    KQLayerJson* owner = ownerLayerJson.get();
    // The girl needs both layouts: she is built from the show's and added to this layer's own.
    // Without her, modelLayer stays null and init carries on.
    if (!layout || !owner) return;
    ModelLayer* girl = ModelLayer::create(owner);
    if (!girl) {
        engine::log("ShowSceneSelectFriendLayer: the dressed girl could not be built");
        return;
    }
    layout->addChild(girl, kModelZOrder);
    modelLayer = girl;
    setModelTouchEvent(girl->getModelSkeleton());
}

void ShowSceneSelectFriendLayer::setModelTouchEvent(KQSkeletonAnimation* skeleton) {
    if (!skeleton) return;
    skeleton->setMoveAble(true);
    skeleton->noClickMoveEffect();
    // The test for whether a touch may start also serves as the hook for the first touch: it takes
    // the tips finger away and then accepts the touch.
    skeleton->setOnTouchAble([this](engine::Node*, KQTouchEvent*) {
        stopTipsSkWithScaleModel();
        return true;
    });
    skeleton->setOnClick([](engine::Node* node, KQTouchEvent*) {
        Common::sound.play("Common:033");
        // Only the sign changes, so a zoomed character keeps its size: 0.8 becomes -0.8, and the
        // next tap makes it 0.8 again.
        node->setScaleX(-node->getScaleX());
    });
    // The area runs from -100 to 100 across, even about the skeleton's origin, so mirroring does
    // not shift it, and from 0 up to 860.
    skeleton->setCustomizeTouchRect(
        engine::Rect(kCharacterHitLeft, 0, kCharacterHitWidth, kCharacterHitHeight), true);
    skeleton->setZoomAble(true, false);
    skeleton->setRotateAble(true, false);
}

// ---- The tips finger

void ShowSceneSelectFriendLayer::playTipsSkWithScaleModel() {
    // Takes away a finger still on show, so a repeated call does not leave two.
    stopTipsSkWithScaleModel();
    KQSkeletonAnimation* finger =
        KQSkeletonAnimation::createWithFile(kTipsFingerJson, kTipsFingerAtlas, 1.0f);
    if (!finger) {
        engine::log("ShowSceneSelectFriendLayer: no tips finger %s", kTipsFingerJson);
        return;
    }
    const engine::Size winSize = engine::Director::getInstance()->getWinSize();
    finger->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(finger, kTipsFingerZOrder);
    tipsSk = finger;

    const engine::skeleton::Animation* tips = finger->getAnimation(kTipsAnimation);
    // The finger stays visible for two lengths of its animation: a length of 1.5 s gives 3 s
    // shown, then 3 s hidden. A missing animation counts as 0.
    const float shown = tips ? 2 * tips->getDuration() : 0;
    // With no length there is nothing to time the cycle by; the finger then stays without it until
    // the first touch on a character.
    if (shown <= 0) {
        engine::log("ShowSceneSelectFriendLayer: the tips finger has no animation %s to cycle",
                    kTipsAnimation);
        return;
    }
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Show::create(), engine::CallFunc::create([finger] {
                                     // The first call starts one run and the second queues another
                                     // behind it, which together fill the shown time.
                                     finger->playAnimation(kTipsAnimation, false, 0);
                                     finger->addAnimation(kTipsAnimation, false, 0, 0);
                                 }),
                                 engine::DelayTime::create(shown), engine::Hide::create(),
                                 engine::DelayTime::create(kTipsHiddenSeconds))));
}

void ShowSceneSelectFriendLayer::stopTipsSkWithScaleModel() {
    KQSkeletonAnimation* finger = tipsSk.get();
    // Each touch on a character comes through here, so after the first one there is usually no
    // finger left.
    if (!finger) return;
    finger->stopAllActions();
    finger->removeFromParentAndCleanup(true);
    tipsSk.reset();
}
