// The loading node, its phases and the three loading modes.
#include "game/shell/Loading.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/PLoader.h"
#include "kit/ZDToolbar.h"

bool Loading::s_isLoading = false;
int Loading::s_loadingType = 2;
bool Loading::s_isShowCharboostAds = false;
int Loading::s_showAdsCount = 0;

namespace {

// In mode 3 the target joins the same running scene at z order 0, so the loading node needs a
// higher order to cover it until it has slid out.
constexpr int kLoadingZOrder = 99999;

void replaceWithFade(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(Loading::kFadeSeconds, scene, engine::Color3B::BLACK));
}

}  // namespace

void Loading::resetStatics() {
    s_isLoading = false;
    s_loadingType = 2;
    s_isShowCharboostAds = false;
    s_showAdsCount = 0;
}

bool Loading::isRegistered(GameNumber number) {
    if (PLoader::getLoader(number)) return true;
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: scene %d (%s) is not built; staying",
                     "Loading", number, Common::getGameName(number).c_str());
    return false;
}

void Loading::gotoScene(GameNumber number, void* userData, bool interstitial) {
    // Checked before anything is touched, so an unregistered number leaves the sounds, the mode
    // and the interstitial flag as they were.
    if (!isRegistered(number)) return;
    Common::sound.stopAllExcept({"Common:002"});
    s_loadingType = 2;
    s_isShowCharboostAds = interstitial;
    gotoPhase(number, userData, kPhaseLoad);
}

// Mode 2 builds a new node in its own scene, mode 1 builds the target directly without a node, and
// mode 3 reuses one node in the running scene for its three phases. A null result therefore does
// not mean failure in mode 1, where it is the normal answer.
Loading* Loading::gotoPhase(GameNumber number, void* userData, Phase phase) {
    // Only a slide-in is refused while a loading runs. The later phases must pass, because the
    // loading node itself asks for them with the flag already set.
    if (phase == kPhaseSlideIn && s_isLoading) return nullptr;
    // By the slide-out the target is already built, so its registration no longer matters.
    if (phase != kPhaseSlideOut && !isRegistered(number)) return nullptr;
    s_isLoading = true;
    ZDToolbar::setBackKeyEnabled(false);
    engine::Director* director = engine::Director::getInstance();
    switch (s_loadingType) {
        case 2: {
            // The node only stores its phase here. The work starts from
            // onEnterTransitionDidFinish, once the fade to the loading screen has ended.
            Loading* loading = engine::createAutoreleased<Loading>(number, userData, phase);
            if (!loading) return nullptr;
            engine::Scene* scene = engine::Scene::create();
            scene->setName(kSceneName);
            scene->addChild(loading);
            replaceWithFade(scene);
            return loading;
        }
        case 1:
            if (engine::Scene* scene = createNextScene(number, userData)) replaceWithFade(scene);
            // The target was built synchronously above, so the loading ends in this same call,
            // also when no scene could be made.
            s_isLoading = false;
            ZDToolbar::setBackKeyEnabled(true);
            return nullptr;
        case 3: {
            engine::Scene* running = director->getRunningScene();
            if (!running) return nullptr;
            if (phase == kPhaseSlideIn) {
                Loading* loading = engine::createAutoreleased<Loading>(number, userData, phase);
                if (loading) running->addChild(loading, kLoadingZOrder, kLoadingNodeTag);
                return loading;
            }
            Loading* loading = nullptr;
            if (phase == kPhaseLoad) {
                // Everything but the loading screen leaves (the engine has no camera nodes to keep).
                const std::vector<engine::Node*> children = running->getChildren();
                engine::RefPtr<engine::Node> keep;
                // The loop walks a copy of the child list, because removeFromParent changes the
                // scene's own list.
                for (engine::Node* child : children) {
                    // Only the first child with the tag is kept; another one with the same tag
                    // would be removed like the rest.
                    if (child->getTag() == kLoadingNodeTag && !loading) {
                        loading = dynamic_cast<Loading*>(child);
                        keep = child;
                        continue;
                    }
                    child->removeFromParent();
                }
            } else {
                loading = dynamic_cast<Loading*>(running->getChildByTag(kLoadingNodeTag));
            }
            if (!loading) return nullptr;
            // The node is already on screen and is reused, so its phase is overwritten and the
            // step is started by hand.
            loading->_phase = phase;
            loading->doLoading();
            return loading;
        }
        default:
            return nullptr;
    }
}

bool Loading::init(GameNumber number, void* userData, Phase phase) {
    if (!KQLayer::init()) return false;
    _phase = phase;
    _userData = userData;
    _gameNumber = number;
    _startTime = 0;
    _startListener = nullptr;
    _completeListener = nullptr;
    _nextSceneNode = nullptr;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(engine::Rect(0, 0, window.width, window.height), false);

    _layout = KQLayerJson::create(kLayoutFile);
    if (_layout) {
        // A layout is a layer, which would ignore its anchor when placed.
        _layout->setIgnoreAnchorPointForPosition(false);
        // With the anchor at the bottom centre, y is the layout's lower edge: in a window 768
        // high, a slide-in starts at y 768, wholly above the window, and ends at y 0. The other
        // phases start at 0.
        _layout->setAnchorPoint(engine::Vec2(0.5f, 0));
        _layout->setPosition(window.width / 2, phase == kPhaseSlideIn ? window.height : 0);
        _layout->playAnimation(kLayoutAnimation, false, true, nullptr, {});
        addChild(_layout.get());
    } else {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s cannot be read; loading without it",
                         "Loading", kLayoutFile);
    }
    if (DEBUG_CHINA_ANDROID_AUDIT && (number == kGameMain || number == kGameTalkOp))
        Common::showChinaAuditLabel(this, engine::Vec2(), 1.0f);
    return true;
}

engine::Node* Loading::createNextSceneNode(GameNumber number, void* userData) {
    const PLoader* loader = PLoader::getLoader(number);
    if (!loader || !loader->getCreateSceneSelector()) {
        // Called for its log line only; the result is not needed, as null is returned either way.
        isRegistered(number);
        return nullptr;
    }
    return loader->getCreateSceneSelector()(userData);
}

engine::Scene* Loading::wrapInScene(GameNumber number, engine::Node* node) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(Common::getGameName(number));
    scene->addChild(node);
    return scene;
}

engine::Scene* Loading::createNextScene(GameNumber number, void* userData) {
    engine::Node* node = createNextSceneNode(number, userData);
    return node ? wrapInScene(number, node) : nullptr;
}

void Loading::onEnterTransitionDidFinish() {
    KQLayer::onEnterTransitionDidFinish();
    // The load step is put on its way first, so it does not depend on whether an interstitial is
    // requested.
    doLoading();
    if (s_isShowCharboostAds) requestInterstitial();
}

void Loading::requestInterstitial() {
    if (_gameNumber == kGameWelcome) return;
    // The number is compared first, so only arrivals at the town map count. The first and second
    // fall through to the call at the end; the third sets the counter back to 0 and takes this
    // branch, and the fourth counts as 1 again.
    if (_gameNumber == kGameMain && ++s_showAdsCount == 3) {
        s_showAdsCount = 0;
        Common::showChartBoost(static_cast<KQChartboostLocation>(0), false, false);
        return;
    }
    KQUtils::showZendryCrossInterstitial();
}

void Loading::doLoading() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    switch (_phase) {
        case kPhaseSlideIn:
            if (!_layout) {
                // Without a layout there is nothing to slide, so the load phase follows at once.
                gotoPhase(_gameNumber, _userData, kPhaseLoad);
                return;
            }
            // The ease carries the layout slightly past y 0 and back. The load phase is chained
            // behind the move, so the old scene's children are removed only when the slide is
            // over.
            _layout->runAction(engine::Sequence::create(
                engine::EaseBackOut::create(
                    engine::MoveTo::create(0.5f, engine::Vec2(_layout->getPositionX(), 0))),
                engine::CallFunc::create([this] { gotoPhase(_gameNumber, _userData, kPhaseLoad); })));
            return;
        case kPhaseLoad:
            // Taken before the delay, so the 0.1 s counts towards the minimum time. If the target
            // is built 300 ms after this point, createAndShowNextScene waits another 200 ms.
            _startTime = KQUtils::millisecond();
            // The order matters: freeing comes first, or it could throw out what the two preloads
            // have just brought in. When the target has nothing to preload, the second step
            // already builds it, before the common sounds are loaded.
            runActionDelay(kLoadDelaySeconds, [this] {
                releaseResources();
                loadNextSceneResources();
                loadNextSceneSound();
            });
            return;
        case kPhaseSlideOut:
            if (!_layout) {
                onLoadScene3StepCompleted();
                return;
            }
            // Slides the layout back up to where the slide-in began; the node is removed only
            // after the move, as the layout is its child.
            _layout->runAction(
                engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(
                                             0.5f, engine::Vec2(_layout->getPositionX(), window.height))),
                                         engine::CallFunc::create([this] { onLoadScene3StepCompleted(); })));
            return;
    }
}

void Loading::showNextScene(engine::Node* node) {
    // Keeps the target alive during the hand-over, until a scene holds it as a child.
    engine::RefPtr<engine::Node> shown(node);
    if (s_loadingType == 3) {
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->addChild(node, 0);
        // The flag and the back key stay as they are here; onLoadScene3StepCompleted resets them
        // after the slide-out.
        gotoPhase(_gameNumber, _userData, kPhaseSlideOut);
    } else {
        // Reset before the fade to the target starts, so the loading counts as finished while that
        // fade still plays.
        s_isLoading = false;
        ZDToolbar::setBackKeyEnabled(true);
        replaceWithFade(wrapInScene(_gameNumber, node));
    }
    _nextSceneNode = nullptr;
}

void Loading::onLoadScene3StepCompleted() {
    // Removal from the parent may drop the last other reference to this node, so this one keeps it
    // alive until the method returns.
    engine::RefPtr<Loading> keep(this);
    removeFromParent();
    s_isLoading = false;
    ZDToolbar::setBackKeyEnabled(true);
}

void Loading::onExit() {
    KQLayer::onExit();
    // Both listeners are registered together in loadNextSceneResources, so testing one is enough;
    // a target without a preload function has neither. Their callbacks capture this node, so they
    // must be gone before it is freed.
    if (_startListener) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->removeEventListener(_startListener.get());
        dispatcher->removeEventListener(_completeListener.get());
        _startListener = nullptr;
        _completeListener = nullptr;
    }
}
