// A touch (began, moved, ended) dispatched through 1,000 scene-graph listeners that all
// take part (none swallows), beside a loop that calls the same 1,000 callbacks directly.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/Clock.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kListeners = 1000;

// Each call builds the whole scene and tears it down again; only the loop over state is timed.
void BM_TouchThroughListeners(benchmark::State& state) {
    // Set before the Director is fetched and cleared after it is destroyed, so the virtual clock
    // is in place for all of the Director's use here.
    Clock::setInstance(std::make_unique<VirtualClock>());
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithFrameSize("bench", Size(768, 1363)));
    Scene* scene = Scene::create();
    // The callbacks hold this by reference, so it has to outlive them; destroyInstance() runs
    // while it is still in scope.
    int calls = 0;
    for (int i = 0; i < kListeners; ++i) {
        Node* node = Node::create();
        node->setContentSize(Size(10, 10));
        // The second argument cycles through 0 to 6: node 8 gets 1, node 999 gets 5.
        scene->addChild(node, i % 7);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [&calls](Touch*, Event*) { return ++calls > 0; };
        listener->onTouchMoved = [&calls](Touch*, Event*) { ++calls; };
        listener->onTouchEnded = [&calls](Touch*, Event*) { ++calls; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    InputInjector input;
    for (auto _ : state) {
        input.touchBegan(0, Vec2(5, 5));
        input.touchMoved(0, Vec2(6, 6));
        input.touchEnded(0, Vec2(6, 6));
    }
    benchmark::DoNotOptimize(calls);
    // Three events for each of the 1,000 listeners, so 100 iterations count as 300,000 items. The
    // baseline counts the same way, which makes the two rates comparable.
    state.SetItemsProcessed(state.iterations() * 3 * kListeners);
    Director::destroyInstance();
    Clock::setInstance(nullptr);
}
BENCHMARK(BM_TouchThroughListeners)->Unit(benchmark::kMicrosecond);

void BM_BaselineDirectCallbacks(benchmark::State& state) {
    int calls = 0;
    // The fill constructor copies one lambda into 1,000 std::function objects, which all raise the
    // same counter.
    std::vector<std::function<bool(int)>> callbacks(kListeners, [&calls](int) { return ++calls > 0; });
    for (auto _ : state) {
        // One pass each for began, moved and ended; the callbacks ignore the phase number.
        for (int phase = 0; phase < 3; ++phase)
            for (auto& callback : callbacks) benchmark::DoNotOptimize(callback(phase));
    }
    state.SetItemsProcessed(state.iterations() * 3 * kListeners);
}
BENCHMARK(BM_BaselineDirectCallbacks)->Unit(benchmark::kMicrosecond);

}  // namespace

// The pair repeats the names BENCHMARK takes from the function names, so a renamed benchmark has
// to be renamed here too.
int main(int argc, char** argv) {
    return benchratio::runAndPrintRatios(argc, argv,
                                         {
                                             {"BM_TouchThroughListeners", "BM_BaselineDirectCallbacks"},
                                         });
}
