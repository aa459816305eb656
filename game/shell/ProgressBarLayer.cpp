// Building the progress bar overlay, which parts show, and the pause button.
#include "game/shell/ProgressBarLayer.h"

#include <cmath>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/PauseLayer.h"
#include "game/shell/TQUtils.h"

namespace {

/// A bar-type progress node in place of fill, beside it in its parent: same place and local z order,
/// scale 1, positioned by its centre. fill is hidden. Null without a fill.
engine::ProgressTimer* replaceWithBar(engine::Sprite* fill, engine::Vec2 midpoint, engine::Vec2 changeRate) {
    // The bar takes its place from fill's parent, so a fill outside the node tree gets none and
    // the caller's timer stays null.
    if (!fill || !fill->getParent()) return nullptr;
    engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
    bar->setScale(1);
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar->setPosition(fill->getPosition());
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(midpoint);
    // midpoint sets the edge the bar grows from and changeRate the axis: (0, 1) changes only the
    // height, (1, 0) only the width.
    bar->setBarChangeRate(changeRate);
    fill->getParent()->addChild(bar, fill->getLocalZOrder());
    // fill is hidden, not removed: it stays in the layout, and setProgressBarPercentage still
    // reads the side fill's height.
    fill->setVisible(false);
    return bar;
}

}  // namespace

ProgressBarLayer* ProgressBarLayer::create() {
    auto* layer = new (std::nothrow) ProgressBarLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Reached when the allocation or the base layer's init fails; a missing layout alone does not
    // make init fail.
    delete layer;
    return nullptr;
}

bool ProgressBarLayer::init() {
    if (!KQLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();

    // Loaded before the build steps because they look up their nodes in it. Those nodes are kept
    // as plain pointers, and _barJson holding the layout is what keeps them valid. Without a
    // layout the steps still run, so the members have to be tested before use.
    _barJson = LayoutNodes::loadCentred(kLayoutFile, "ProgressBarLayer");
    if (_barJson) addChild(_barJson.get());
    buildSideBar(window);
    buildTopBar(window, origin, visible);
    buildCountdown(origin, visible);
    buildPauseButton(origin, visible);
    return true;
}

void ProgressBarLayer::buildSideBar(const engine::Size& window) {
    const LayoutNodes nodes(_barJson.get(), "ProgressBarLayer");
    _sideFrame = nodes.sprite("pregressBar");
    // In a window of 1024 by 768 this is (944, 424).
    if (_sideFrame) _sideFrame->setPosition(window.width - 80, window.height * 0.5f + 40);
    _sideFill = nodes.sprite("progress");
    _sideProgressTimer = replaceWithBar(_sideFill, engine::Vec2(0, -1), engine::Vec2(0, 1));
    _sideProgressLight = nodes.sprite("progressLight");
    // Stays hidden until the first fill above 0; the call with 0 at the end of this method does
    // not show it.
    setNodeVisible(_sideProgressLight, false);
    for (int n = 1; n <= 3; ++n) {
        // Layout names count from 1 and the arrays from 0: n = 1 looks up "scoreBar001" and
        // "star001_02" for index 0.
        _sideMarks[n - 1] = nodes.layer(kq::format("scoreBar%03i", n).c_str());
        _sideStars[n - 1] = nodes.sprite(kq::format("star%03i_02", n).c_str());
    }
    // Has to follow the loop, since it hides the stars found there and marks them as waiting.
    setVisibleWithProgressStar(-1);
    // Silent in spite of the true, because the fill sound needs a duration above 0.
    setProgressBarPercentage(0, 0, true);
}

void ProgressBarLayer::buildTopBar(const engine::Size& window, const engine::Vec2& origin,
                                   const engine::Size& visible) {
    const LayoutNodes nodes(_barJson.get(), "ProgressBarLayer");
    _topFrame = nodes.sprite("pregressBar002");
    // The height is measured from the top of the visible area, so the bar stays on the screen
    // where the window's edges are cropped.
    if (_topFrame) _topFrame->setPosition(window.width * 0.5f - 20, origin.y + visible.height - 80);
    _topProgressTimer = replaceWithBar(nodes.sprite("progress002"), engine::Vec2(0, 1), engine::Vec2(1, 0));
    // The top bar has no moving light, so the layout's sprite is looked up only to be hidden.
    setNodeVisible(nodes.sprite("progressLight002"), false);
    for (int n = 1; n <= 3; ++n) {
        // The top bar's names carry a further suffix: n = 1 gives "scoreBar001_002" and
        // "star001_01_002".
        _topMarks[n - 1] = nodes.layer(kq::format("scoreBar%03i_002", n).c_str());
        _topStars[n - 1] = nodes.sprite(kq::format("star%03i_01_002", n).c_str());
    }
    setVisibleWithTopProgressStar(-1);
    setTopProgressBarPercentage(0, 0, true);
}

void ProgressBarLayer::buildCountdown(const engine::Vec2& origin, const engine::Size& visible) {
    const LayoutNodes nodes(_barJson.get(), "ProgressBarLayer");
    _timerFrame = nodes.sprite("timerFrame");
    // The visible origin's x is not added: the frame keeps to the visible width.
    if (_timerFrame) _timerFrame->setPosition(visible.width - 80, origin.y + visible.height - 80);
    KQSprite* ring = nodes.sprite("time");
    // Kept although the sprite is hidden below: getTimerLightPos takes its position as the centre
    // of the light's path.
    _ringSprite = ring;
    if (ring && ring->getParent()) {
        _countdownTimer = engine::ProgressTimer::create(ring);
        // Mirrors the ring left to right. getTimerLightPos mirrors the light's path to match, so
        // change both together or the light leaves the ring's edge.
        _countdownTimer->setScaleX(-1);
        _countdownTimer->setIgnoreAnchorPointForPosition(false);
        _countdownTimer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The same point as the hidden sprite's, so that the drawn ring and the light share one
        // centre.
        _countdownTimer->setPosition(ring->getPosition());
        _countdownTimer->setType(engine::ProgressTimer::Type::RADIAL);
        _countdownTimer->setPercentage(100);
        ring->getParent()->addChild(_countdownTimer.get(), ring->getLocalZOrder());
        ring->setVisible(false);
    }
    _timeLight = nodes.sprite("timeLight");
    if (_timeLight) _timeLight->saveCurrentProperties();
    if (ring && _timeLight) {
        // The layout decides the radius: a light placed 30 across and 40 up from the ring's centre
        // gives 50. Only the distance counts, as the angle comes from the percentage.
        const double dx = static_cast<double>(ring->getPositionX()) - _timeLight->getPositionX();
        const double dy = static_cast<double>(ring->getPositionY()) - _timeLight->getPositionY();
        _lightRadius = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    _tenNumber = nodes.label("tenNumber");
    _oneNumber = nodes.label("oneNumber");
    _cutTimeLabel = nodes.label("cutTimeLabel");
    // Stays hidden as the pattern that cutTime copies its floating labels from.
    setNodeVisible(_cutTimeLabel, false);
}

void ProgressBarLayer::buildPauseButton(const engine::Vec2& origin, const engine::Size& visible) {
    _pauseButton = LayoutNodes(_barJson.get(), "ProgressBarLayer").sprite("stop_1");
    if (!_pauseButton) return;
    _pauseButton->setPosition(origin.x + 60, origin.y + visible.height - 80);
    // The overlay holds the button through its layout, so a counted reference in the click handler
    // would keep both alive.
    engine::WeakPtr<ProgressBarLayer> weak(this);
    _pauseButton->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
        if (ProgressBarLayer* self = weak.get()) self->pauseButtonOnClick(node, event);
    });
    TQUtils::changeSpriteToButtonClickQBreathingAniStyle(_pauseButton, {});
}

// ---- which parts show

void ProgressBarLayer::setVisibleWithTimer(bool visible) {
    // Only the visibility changes; hiding the timer does not call pauseTimer or stop the tick.
    setNodeVisible(_timerFrame, visible);
}

void ProgressBarLayer::setVisibleWithPause(bool visible) {
    setNodeVisible(_pauseButton, visible);
}

void ProgressBarLayer::setVisibleWithProgress(bool visible) {
    setNodeVisible(_sideFrame, visible);
    setNodeVisible(_topFrame, visible);
}

void ProgressBarLayer::setVisibleOnlyWithTopProgress(bool visible) {
    // The side bar is hidden whatever the argument, so passing false leaves both bars hidden.
    setNodeVisible(_sideFrame, false);
    setNodeVisible(_topFrame, visible);
}

void ProgressBarLayer::setVisibleOnlyWithSideProgress(bool visible) {
    setNodeVisible(_sideFrame, visible);
    setNodeVisible(_topFrame, false);
}

// ---- pause

void ProgressBarLayer::pauseButtonOnClick(engine::Node*, KQTouchEvent*) {
    // Nothing here holds the countdown; that is left to the two pause callbacks, which can use
    // pauseTimer and resumeTimer.
    PauseLayer* pause = PauseLayer::create();
    addChild(pause);
    pause->showPauseLayer();
    if (_showPauseCallBack) _showPauseCallBack();
    engine::WeakPtr<ProgressBarLayer> weak(this);
    // Setting this after the show is early enough, as it runs only when the dialog starts closing.
    // _closePauseCallBack is read at that moment, so one replaced during the pause is the one that
    // runs. The weak pointer covers an overlay that is gone by then.
    pause->pauseLayerOnClosedCallBack([weak] {
        ProgressBarLayer* self = weak.get();
        if (self && self->_closePauseCallBack) self->_closePauseCallBack();
    });
}
