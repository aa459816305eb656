/*
 * Drives the game frame by frame with injected input, so that a script sees the same frames on
 * each run. Gestures queue touches in the injector and call runFrame(), which waits for the
 * loading threads, advances the game and then reports to the recorder and the observer. Scripts
 * find a target with findNode() and turn it into a world point with touchPoint() for the gestures.
 * Frames pass only inside these calls, so a test controls exactly how much game time goes by.
 */
#include "host/GameDriver.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/app/Application.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "game/shell/Common.h"
#include "host/ReplayRecorder.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

/// The scene whose nodes a child sees: the running one, or the incoming one of a transition.
engine::Scene* visibleScene() {
    engine::Scene* running = director()->getRunningScene();
    // A transition is itself the running scene, so without this step a search would start at the
    // wrapper instead of the scene coming in.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

/// Every layout of the tree in pre-order.
void collectLayouts(engine::Node* node, std::vector<KQLayerJson*>& layouts) {
    // Adding a layout before descending into its children gives the order on which findNode()'s
    // "first match" rests.
    if (auto* layout = dynamic_cast<KQLayerJson*>(node)) layouts.push_back(layout);
    for (engine::Node* child : node->getChildren()) collectLayouts(child, layouts);
}

// "a/b" gives "a" and "b", and a path without a slash gives itself. The result has at least one
// entry, which lets findNode() call back() on it.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    names.push_back(path.substr(start));
    return names;
}

engine::Vec2 middle(const engine::Rect& rect) {
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

}  // namespace

void GameDriver::runFrame() {
    // The loading threads finish what they hold before the frame, so a load takes the same frames
    // (and a scene is built at the same virtual time) on every run.
    KQLayerJsonPreload::getInstance()->waitForWorkers();
    director()->getTextureCache()->waitForLoaderThread();
    if (director()->isAnimating())
        director()->mainLoop(kFrameSeconds);
    else
        engine::Clock::instance().advance(kFrameSeconds);
    // The recorder notes the frame before the observer runs, so input the observer injects is
    // recorded after this frame.
    if (_recorder) _recorder->frame();
    if (_observer) _observer();
}

void GameDriver::setRecorder(ReplayRecorder* recorder) {
    _recorder = recorder;
    // The injector's callback and runFrame() use the same raw pointer, so both are switched
    // together; null clears both.
    if (recorder)
        _input.setObserver([recorder](const engine::InjectedInput& input) { recorder->input(input); });
    else
        _input.setObserver(nullptr);
}

void GameDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) runFrame();
}

void GameDriver::runFor(double seconds) {
    // Subtracting 1e-6 keeps a quotient that rounding left a hair above a whole number from
    // costing an extra frame. 0.5 s gives 30 frames, 0.51 s gives 31 and zero gives none.
    runFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

bool GameDriver::runUntil(const std::function<bool()>& condition, int frameLimit) {
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (condition()) return true;
        runFrame();
    }
    // Tested once more because the last frame may have fulfilled the condition. A limit of 0 tests
    // it without running a frame.
    return condition();
}

std::string GameDriver::screenName() {
    engine::Scene* running = director()->getRunningScene();
    if (!running) return std::string();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        engine::Scene* incoming = transition->getInScene();
        return "transition to " + (incoming ? incoming->getName() : std::string());
    }
    return running->getName();
}

GameNumber GameDriver::runningGameNumber() {
    engine::Scene* running = director()->getRunningScene();
    // A transition counts as no game, so waiting for a number also waits for the transition to
    // end.
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return 0;
    const std::string& name = running->getName();
    // Only the scenes the loading scene and the splash build carry a scene name ("P" and digits).
    if (name.size() < 2 || name[0] != 'P' || name[1] < '0' || name[1] > '9') return 0;
    return Common::getGameNumber(name);
}

engine::Node* GameDriver::findNode(const std::string& path) {
    engine::Scene* scene = visibleScene();
    if (!scene || path.empty()) return nullptr;
    std::vector<KQLayerJson*> layouts;
    collectLayouts(scene, layouts);

    // Every registered node with its names, and the candidates for the last name, in order.
    const std::vector<std::string> names = splitPath(path);
    // A multimap, because one node can be registered under several names, in one layout or in
    // different ones.
    std::unordered_multimap<const engine::Node*, std::string> namesOfNode;
    std::vector<engine::Node*> candidates;
    for (KQLayerJson* layout : layouts) {
        for (int i = 0; i < layout->getSubNodeCount(); ++i) {
            engine::Node* node = layout->getSubNodeByIndex(i);
            if (!node) continue;
            const std::string name = layout->getSubKeyByIndex(i);
            namesOfNode.emplace(node, name);
            if (name == names.back()) candidates.push_back(node);
        }
    }
    auto isNamed = [&namesOfNode](const engine::Node* node, const std::string& name) {
        auto range = namesOfNode.equal_range(node);
        return std::any_of(range.first, range.second,
                           [&name](const auto& entry) { return entry.second == name; });
    };
    for (engine::Node* candidate : candidates) {
        // Climbs from the candidate, matching the remaining names from last to first and skipping
        // ancestors that do not fit. For "a/b/c" a node "c" needs a "b" above it and an "a" above
        // that. Taking the nearest fit is enough, as it leaves the most ancestors for the names
        // still wanted.
        size_t wanted = names.size() - 1;
        for (const engine::Node* up = candidate->getParent(); up && wanted > 0; up = up->getParent())
            if (isNamed(up, names[wanted - 1])) --wanted;
        if (wanted == 0) return candidate;
    }
    return nullptr;
}

bool GameDriver::isShown(const engine::Node* node) {
    return node && node->isRunning() && KQUtils::isVisibleInParent(node);
}

engine::Vec2 GameDriver::touchPoint(engine::Node* node) {
    if (KQBase* base = KQBase::convertToKQBase(node)) {
        if (base->isCustomizeTouchRectEnabled()) {
            const engine::Vec2 centre = middle(base->getCustomizeTouchRect());
            // A rectangle kept in node space must be converted; otherwise its middle already is
            // the world point.
            return base->isCustomizeTouchRectInNode() ? node->convertToWorldSpace(centre) : centre;
        }
        return middle(base->getContentRectInWorld());
    }
    return middle(KQUtils::calculateAABBInWorld(node));
}

void GameDriver::tap(engine::Vec2 point) {
    _input.touchBegan(kTouchId, point);
    // The frame in between lets the game handle the finger going down before it is lifted.
    runFrame();
    _input.touchEnded(kTouchId, point);
    runFrame();
}

void GameDriver::longPress(engine::Vec2 point, double seconds) {
    _input.touchBegan(kTouchId, point);
    runFor(seconds);
    _input.touchEnded(kTouchId, point);
    runFrame();
}

void GameDriver::drag(const std::vector<engine::Vec2>& points) {
    if (points.empty()) return;
    _input.touchBegan(kTouchId, points.front());
    runFrame();
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 from = points[i - 1], to = points[i];
        // Points 60 apart take 3 steps of 20, one frame each. The minimum of 1 gives two equal
        // points a frame of their own and keeps the division below from having zero steps.
        const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kDragStep)));
        for (int step = 1; step <= steps; ++step) {
            _input.touchMoved(kTouchId, from + (to - from) * (static_cast<float>(step) / steps));
            runFrame();
        }
    }
    _input.touchEnded(kTouchId, points.back());
    runFrame();
}

void GameDriver::swipe(engine::Vec2 from, Direction direction, float distance) {
    engine::Vec2 delta;
    // World y grows upwards, so Up is the positive direction.
    switch (direction) {
        case Direction::Left:
            delta = engine::Vec2(-distance, 0);
            break;
        case Direction::Right:
            delta = engine::Vec2(distance, 0);
            break;
        case Direction::Up:
            delta = engine::Vec2(0, distance);
            break;
        case Direction::Down:
            delta = engine::Vec2(0, -distance);
            break;
    }
    _input.touchBegan(kTouchId, from);
    runFrame();
    for (int step = 1; step <= kSwipeFrames; ++step) {
        // Each move is computed from the start point, so rounding does not add up. A distance of
        // 300 moves 50 a frame, and the whole gesture takes 8 frames with the touch down and up.
        _input.touchMoved(kTouchId, from + delta * (static_cast<float>(step) / kSwipeFrames));
        runFrame();
    }
    _input.touchEnded(kTouchId, from + delta);
    runFrame();
}

void GameDriver::pressBack() {
    // Press and release are both queued before the single frame, unlike a tap, which has a frame
    // between them.
    _input.keyPressed(engine::KeyCode::BACK);
    _input.keyReleased(engine::KeyCode::BACK);
    runFrame();
}

void GameDriver::background() {
    // Calls only the hook and runs no frame; without an application nothing happens.
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void GameDriver::foreground() {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}
