// One frame of the engine core (scheduler tick, actions, transform visit) over a
// large tree, beside a loop that only multiplies the same number of affine transforms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRatio.h"
#include "engine/actions/Action.h"
#include "engine/base/Mat4.h"
#include "engine/platform/Clock.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// A tiny interval action so the benchmark does not depend on the action library.
class Drift : public ActionInterval {
public:
    static Drift* create() {
        auto* drift = new Drift();
        drift->initWithDuration(1000);
        drift->autorelease();
        return drift;
    }
    Drift* clone() const override { return create(); }
    void update(float t) override { getTarget()->setPosition(t, t); }
};

void BM_FrameOfTreeWithActions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Clock::setInstance(std::make_unique<VirtualClock>());
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithFrameSize("bench", Size(768, 1363)));
    Scene* scene = Scene::create();
    // 100 branches of count/100 leaves each, every node running an action.
    for (int b = 0; b < 100; ++b) {
        Node* branch = Node::create();
        scene->addChild(branch);
        branch->runAction(Drift::create());
        for (int i = 0; i < count / 100 - 1; ++i) {
            Node* leaf = Node::create();
            leaf->setRotation(static_cast<float>(i));
            branch->addChild(leaf);
            leaf->runAction(Drift::create());
        }
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    Director::destroyInstance();
    Clock::setInstance(nullptr);
}
BENCHMARK(BM_FrameOfTreeWithActions)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BaselineAffineMultiplies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<AffineTransform> locals(count, AffineTransform{0.9f, 0.1f, -0.1f, 0.9f, 3, 4});
    std::vector<Mat4> results(count);
    Mat4 parent = Mat4::translation(10, 20, 0);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) results[i] = parent * Mat4::fromAffine(locals[i]);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BaselineAffineMultiplies)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndPrintRatios(
        argc, argv,
        {
            {"BM_FrameOfTreeWithActions/10000", "BM_BaselineAffineMultiplies/10000"},
        });
}
