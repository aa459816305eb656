/*
 * Boots the game for a test, drives it frame by frame, and puts the process back to a known state
 * afterwards. A launch builds the app on a freshly reset program state; every wait goes through
 * runUntil, and touches on named nodes go through node(), so a failure is recorded where it is
 * first noticed and reported upwards as false. The reset, the preloader wait and the launch are
 * shared by set-up, tear-down and the two kinds of restart, and their order matters: preloads end
 * first, then the app goes, then the globals, then the engine.
 */
#include "tests/support/game/GameTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "config/ConfigLanguageSetting.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/jni/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/TrackEntry.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/shell/Common.h"
#include "game/shell/CommonWithNewFunction.h"
#include "game/shell/Loading.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "kit/ZDToolbar.h"

namespace gametest {

namespace {

// Ten seconds of game time at 1/60 s a frame; the bound turns a stuck preloader into a test
// failure instead of an endless loop.
constexpr int kPreloadFrameLimit = 600;

}  // namespace

std::set<GameNumber> GameTest::s_testSceneNumbers;

// The simulator is made once per fixture and outlives a restart of the app, so a test's settings
// on it stay in force after relaunch().
GameTest::GameTest(bool launchOnSetUp, engine::Size frameSize)
    : SceneRenderTest(frameSize, engine::Size(kDesignWidth, kDesignHeight),
                      engine::ResolutionPolicy::NoBorder),
      _launchOnSetUp(launchOnSetUp),
      _java(std::make_shared<engine::JavaSideSimulator>()) {}

// Runs before the launch, after the app has gone, and between two starts, so no test sees what
// another left behind. The scene registry and s_testSceneNumbers have to be reset together: a
// number left in the set would make the next test's first registerScene of it look like a
// duplicate.
void GameTest::resetProgramState() {
    engine::AudioEngine::destroyInstance();
    KQUtils::resetPlatformState();
    KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
    KQLayerJson::setMissingNodeObserver(nullptr);
    ZDToolbar::resetKeyTimes();
    ZDToolbar::setBackKeyEnabled(true);
    KQBase::globalMovingTouchId = -1;
    ConfigLanguageSetting::release();
    Common::reset();
    CommonWithNewFunction::reset();
    Loading::resetStatics();
    PLoader::resetRegistry();
    s_testSceneNumbers.clear();
    resetGameGlobals();
    SelectUILayer::resetFirstShowFlags();
    P006::resetStatics();
    ShowSceneSelectFriendLayer::resetShowStatics();
    // The same seed at every start makes the same touches draw the same random numbers.
    engine::Random::instance().seed(engine::Random::kDefaultSeed);
}

void GameTest::SetUp() {
    SceneRenderTest::SetUp();
    // A skipped or broken base set-up launches nothing; TearDown likewise leaves out the preloader
    // wait when the test was skipped.
    if (IsSkipped() || HasFatalFailure()) return;
    resetProgramState();
    engine::JavaBridge::setSimulator(_java);
    if (_launchOnSetUp) launch();
}

void GameTest::TearDown() {
    if (!IsSkipped()) waitForPreloads();
    _app.reset();
    resetProgramState();
    engine::JavaBridge::setSimulator(nullptr);
    engine::JavaBridge::setAnswerHandler(nullptr);
    SceneRenderTest::TearDown();
}

// beforeLaunch runs here and not in SetUp, so scenes registered there come back after a relaunch,
// whose reset has cleared them. A failed launch hook returns before the first frame.
void GameTest::launch() {
    beforeLaunch();
    _app = std::make_unique<GameApp>();
    ASSERT_TRUE(_app->applicationDidFinishLaunching());
    runFrames(1);
}

void GameTest::relaunch() {
    dropApp();
    startAgain();
}

void GameTest::reinstall() {
    dropApp();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(writablePath(), error))
        std::filesystem::remove_all(entry.path(), error);
    ASSERT_FALSE(error) << "emptying the writable folder: " << error.message();
    // Done while no app exists, so the new launch reads the start time from its first moment.
    restartClock();
    startAgain();
}

// The preloader wait needs the running director, so it comes first. Dropping the store's instance
// leaves its data in the writable folder, which is what separates relaunch() from reinstall().
void GameTest::dropApp() {
    waitForPreloads();
    _app.reset();
    resetProgramState();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::instance().drain();
    engine::KeyValueStore::resetInstance();
}

// The new director knows neither view nor renderer, so both are set before the launch. With the
// Java calls cleared, events() and countOf() cover just the time since this start.
void GameTest::startAgain() {
    director()->setOpenGLView(&view());
    director()->setRenderer(&renderer());
    _java->clearCalls();
    launch();
}

void GameTest::waitForPreloads() {
    // The engine must not go while the preloader still works for it.
    director()->startAnimation();
    // The check precedes the step, so an idle preloader costs no frame. Both counts must be zero
    // in the same frame, since either kind of work still needs the engine.
    for (int frame = 0; frame < kPreloadFrameLimit; ++frame) {
        if (KQLayerJsonPreload::getInstance()->getTaskCount() == 0 &&
            !director()->getTextureCache()->hasPendingAsyncLoads())
            return;
        director()->mainLoop(GameDriver::kFrameSeconds);
    }
    ADD_FAILURE() << "the preloader was still busy " << kPreloadFrameLimit << " frames after the test";
}

std::string GameTest::onScreen() {
    const std::string name = screenName();
    return "on screen \"" + (name.empty() ? std::string("(none)") : name) + "\"";
}

bool GameTest::runUntil(const std::function<bool()>& condition, const std::string& what, int frameLimit) {
    if (_driver.runUntil(condition, frameLimit)) return true;
    ADD_FAILURE() << "waited " << frameLimit << " frames for " << what << "; still " << onScreen();
    return false;
}

bool GameTest::runUntilScene(GameNumber number, int frameLimit) {
    return runUntil([number] { return runningGameNumber() == number; },
                    "scene " + std::to_string(number) + " (" + Common::getGameName(number) + ")", frameLimit);
}

bool GameTest::runUntilShown(const std::string& path, int frameLimit) {
    return runUntil([path] { return isShown(path); }, "node \"" + path + "\" to be shown", frameLimit);
}

// isShown is tested first and guards the findNode call against a null node. A scale above 1 counts
// too, so a button that overshoots while popping in can be tapped then.
bool GameTest::tapPoppedIn(const std::string& path, int frameLimit) {
    return runUntil([path] { return isShown(path) && findNode(path)->getScale() >= 1; },
                    "\"" + path + "\" to pop in", frameLimit) &&
           tap(path);
}

bool GameTest::tapThroughRewardReveal(engine::Node* game, int rewards) {
    // The layer may be destroyed while frames run; the weak pointer then reads as null and the
    // condition stays false instead of touching a dead node.
    const engine::WeakPtr<engine::Node> scene(game);
    const bool revealed = runUntil(
        [scene] {
            if (!scene) return false;
            for (engine::Node* child : scene->getChildren())
                if (dynamic_cast<ShowRewardAniLayer*>(child)) return true;
            return false;
        },
        "the reward reveal", 30);
    if (!revealed) return false;
    // Each picture gets its two seconds before its tap: with 2 rewards the taps fall at about 2 s
    // and 4 s. With 0 there is no tap, just the wait for the map.
    for (int i = 0; i < rewards; ++i) {
        runFor(2.0);
        tap(point(384, 300));
    }
    return runUntilScene(kGameMain);
}

engine::Node* GameTest::node(const std::string& path) {
    engine::Node* found = findNode(path);
    if (!found) ADD_FAILURE() << "no node \"" << path << "\" " << onScreen();
    return found;
}

// A missing node yields a default point after the failure, and a caller that ignores the failure
// would still touch there.
engine::Vec2 GameTest::touchPoint(const std::string& path) {
    engine::Node* found = node(path);
    return found ? GameDriver::touchPoint(found) : engine::Vec2();
}

// True means the touch was sent, not that the game reacted to it.
bool GameTest::tap(const std::string& path) {
    engine::Node* found = node(path);
    if (!found) return false;
    if (!GameDriver::isShown(found)) {
        ADD_FAILURE() << "node \"" << path << "\" is hidden " << onScreen() << "; not tapped";
        return false;
    }
    _driver.tap(GameDriver::touchPoint(found));
    return true;
}

bool GameTest::tapNode(engine::Node* target, const std::string& what) {
    if (!target || !GameDriver::isShown(target)) {
        ADD_FAILURE() << what << " is " << (target ? "hidden" : "missing") << " " << onScreen()
                      << "; not tapped";
        return false;
    }
    _driver.tap(GameDriver::touchPoint(target));
    return true;
}

// Needs the node to exist but, unlike tap, does not check that it is shown; drag and swipe work
// the same way.
bool GameTest::longPress(const std::string& path, double seconds) {
    engine::Node* found = node(path);
    if (!found) return false;
    _driver.longPress(GameDriver::touchPoint(found), seconds);
    return true;
}

bool GameTest::drag(const std::string& path, const std::vector<engine::Vec2>& along) {
    engine::Node* found = node(path);
    if (!found) return false;
    std::vector<engine::Vec2> points = {GameDriver::touchPoint(found)};
    points.insert(points.end(), along.begin(), along.end());
    _driver.drag(points);
    return true;
}

bool GameTest::dragTo(const std::string& path, engine::Vec2 to) {
    return drag(path, {to});
}

// The target is looked up before the finger goes down, so a missing one means no touch at all. Its
// position is read once: a target that moves during the drag is not followed.
bool GameTest::dragTo(const std::string& path, const std::string& target) {
    engine::Node* targetNode = node(target);
    return targetNode && drag(path, {GameDriver::touchPoint(targetNode)});
}

bool GameTest::swipe(const std::string& path, GameDriver::Direction direction, float distance) {
    engine::Node* found = node(path);
    if (!found) return false;
    _driver.swipe(GameDriver::touchPoint(found), direction, distance);
    return true;
}

void GameTest::dragSlowly(engine::Vec2 from, engine::Vec2 to, float pointsPerFrame,
                          const std::function<void()>& eachFrame) {
    engine::InputInjector& input = _driver.input();
    input.touchBegan(GameDriver::kTouchId, from);
    runFrames(1);
    // Rounding up keeps each step within pointsPerFrame: 95 points at 10 a frame give 10 steps of
    // 9.5. The minimum of 1 avoids a division by zero when from equals to.
    const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / pointsPerFrame)));
    for (int step = 1; step <= steps; ++step) {
        // Computed from the start point each time, so rounding errors do not add up and the last
        // step lands on to.
        input.touchMoved(GameDriver::kTouchId, from + (to - from) * (static_cast<float>(step) / steps));
        runFrames(1);
        if (eachFrame) eachFrame();
    }
    input.touchEnded(GameDriver::kTouchId, to);
    runFrames(1);
}

void GameTest::stayAway(double seconds) {
    goBackground();
    // The clock sums seconds and rounds to whole milliseconds: step until exactly that many passed.
    const int64_t back = KQUtils::millisecond() + std::llround(seconds * 1000);
    // For example, if 1.5 s leaves the clock at 1499 ms past the start, left is 1 and a second
    // step of 0.001 s closes the gap.
    for (int64_t left; (left = back - KQUtils::millisecond()) != 0;)
        clock().advance(static_cast<double>(left) / 1000);
    goForeground();
}

void GameTest::registerScene(GameNumber number, PLoader::CreateSceneFunction create,
                             PLoader::AsyncLoadSceneFunction asyncLoad) {
    // The insert happens first and tells whether the number is new. A number already in the set is
    // refused only while a loader for it still exists.
    if (!s_testSceneNumbers.insert(number).second && PLoader::getLoader(number)) {
        ADD_FAILURE() << "scene " << number
                      << " is registered by the test already; the second one is ignored";
        return;
    }
    // The test's scene takes the place of the game's own.
    PLoader::unregisterLoader(number);
    // The constructor of this temporary does the registering; the object itself is not kept.
    PLoader(number, std::move(create), std::move(asyncLoad));
}

int GameTest::lastSoundId(const std::string& key) {
    const ConParam* record = Common::sound.findConParam(key);
    return record ? record->effectId : -1;
}

// A missing node records two failures, node()'s own and the one below, as the cast of null is
// null. An idle track 0 gives "" without a failure.
std::string GameTest::playingAnimation(const std::string& path) {
    auto* skeleton = dynamic_cast<KQSkeletonAnimation*>(node(path));
    if (!skeleton) {
        ADD_FAILURE() << "\"" << path << "\" is no skeleton " << onScreen();
        return "";
    }
    const engine::skeleton::TrackEntry* entry = skeleton->getCurrent(0);
    return entry ? entry->getAnimation().getName() : "";
}

std::vector<engine::JavaCall> GameTest::javaCalls(int code) const {
    std::vector<engine::JavaCall> calls;
    for (const engine::JavaCall& call : _java->getCalls())
        if (call.code == code) calls.push_back(call);
    return calls;
}

std::vector<std::string> GameTest::events() const {
    std::vector<std::string> sent;
    for (const engine::JavaCall& call : javaCalls(kAnalyticsEventAction)) sent.push_back(call.parameter);
    return sent;
}

// Compares the whole "name,argument" string: "game3star" alone does not count "game3star,2-1".
size_t GameTest::countOf(const std::string& event) const {
    const std::vector<std::string> sent = events();
    return static_cast<size_t>(std::count(sent.begin(), sent.end(), event));
}

bool GameTest::logged(const std::string& text) {
    return engine::Log::contains(text);
}

// Scales design points to frame pixels by the width: in a frame twice the design width, (100, 50)
// reads pixel (200, 100). Fractions are cut off.
engine::Color4B GameTest::pixelAt(engine::Vec2 point) const {
    const float scale = view().getFrameSize().width / kDesignWidth;
    return SceneRenderTest::pixelAt(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
}

}  // namespace gametest
