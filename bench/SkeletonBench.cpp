// One frame of 50 animated skeleton characters of 40 bones and 40 region slots each (animation state,
// pose, world transforms, slot triangles and their drawing on a headless GL view), beside a loop that
// only computes the same 2,000 bones' world transforms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/egl/HeadlessGLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SlotTextureMap.h"
#include "framework/scene/KQSkeletonAnimation.h"

namespace {

using namespace engine;

constexpr int kCharacters = 50;
constexpr int kBones = 40;
constexpr float kFrame = 1.0f / 60;

/// A 64 x 64 page of eight 16 x 16 regions "part0" to "part7".
std::string characterAtlas() {
    std::string text =
        "\ncharacter.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int i = 0; i < 8; ++i)
        text += "part" + std::to_string(i) + "\n  rotate: false\n  xy: " + std::to_string(i % 4 * 16) + ", " +
                std::to_string(i / 4 * 16) +
                "\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
    return text;
}

/// A root and 39 bones in a binary tree, one region slot per bone, and a 2 s "dance" that turns every
/// bone and moves every third one, half of the keys on Bezier curves.
std::string characterJson() {
    std::string bones = R"({ "name": "root" })", slots, skin, timelines;
    for (int i = 1; i < kBones; ++i) {
        const std::string parent = i == 1 ? "root" : "b" + std::to_string(i / 2);
        bones += R"(, { "name": "b)" + std::to_string(i) + R"(", "parent": ")" + parent +
                 R"(", "x": 6, "rotation": )" + std::to_string(i * 9 % 360) + " }";
    }
    for (int i = 0; i < kBones; ++i) {
        const std::string bone = i == 0 ? "root" : "b" + std::to_string(i);
        const std::string slot = "s" + std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({ "name": ")" + slot + R"(", "bone": ")" + bone +
                 R"(", "attachment": "part" })";
        skin += std::string(i ? ", " : "") + "\"" + slot + R"(": { "part": { "path": "part)" +
                std::to_string(i % 8) + R"(", "x": 3, "width": 6, "height": 6 } })";
        if (i == 0) continue;
        const char* curve = i % 2 ? R"(, "curve": [ 0.25, 0, 0.75, 1 ])" : "";
        timelines += std::string(i > 1 ? ", " : "") + "\"" + bone +
                     R"(": { "rotate": [ { "time": 0, "angle": 0)" + curve +
                     R"( }, { "time": 1, "angle": 25)" + curve + R"( }, { "time": 2, "angle": 0 } ])";
        if (i % 3 == 0)
            timelines += R"(, "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 2, "y": 1 }, )"
                         R"({ "time": 2, "x": 0, "y": 0 } ])";
        timelines += " }";
    }
    return R"({ "bones": [ )" + bones + R"( ], "slots": [ )" + slots + R"( ], "skins": { "default": { )" +
           skin + R"( } }, "animations": { "dance": { "bones": { )" + timelines + " } } } }";
}

/// The characters' data, read over an atlas whose page shows a white texture when drawn (a GL
/// context must be current then).
struct Characters {
    RefPtr<skeleton::Atlas> atlas;
    RefPtr<skeleton::SkeletonData> data;

    explicit Characters(bool drawn) {
        RefPtr<Texture2D> texture;
        if (drawn) {
            texture = RefPtr<Texture2D>(new Texture2D());
            texture->release();
            const std::vector<uint8_t> white(64 * 64 * 4, 255);
            texture->initWithData(white.data(), white.size(), Texture2D::PixelFormat::RGBA8888, 64, 64,
                                  Size(64, 64));
            skeleton::_addSlotAttachmentTexture("character.png", texture.get());
        }
        atlas = skeleton::Atlas::createFromText(characterAtlas(), "");
        skeleton::_removeSlotAttachmentTexture("character.png");
        skeleton::AtlasAttachmentLoader loader(atlas);
        skeleton::SkeletonJson reader(loader);
        data = reader.readSkeletonData(characterJson());
    }
};

/// A director drawing into a headless 256 x 256 view; null when no EGL display can be had.
struct HeadlessDirector {
    RefPtr<HeadlessGLView> view;
    std::unique_ptr<Renderer> renderer;

    HeadlessDirector() {
        setenv("LP_NUM_THREADS", "0", 0);
        Clock::setInstance(std::make_unique<VirtualClock>());
        view = HeadlessGLView::create("bench", Size(256, 256));
        if (!view) return;
        Director::getInstance()->setOpenGLView(view.get());
        renderer = std::make_unique<Renderer>();
        if (!renderer->init(view.get())) return;
        Director::getInstance()->setRenderer(renderer.get());
    }
    ~HeadlessDirector() {
        Director::destroyInstance();
        AutoreleasePool::instance().drain();
        renderer.reset();
        view.reset();
        AutoreleasePool::instance().drain();
        Clock::setInstance(nullptr);
    }
    bool ready() const { return view && renderer; }
};

/// Runs frame(scene, renderer) over 50 dancing characters at different points of their dance.
template <typename Frame>
void runCharacters(benchmark::State& state, Frame frame) {
    HeadlessDirector director;
    if (!director.ready()) {
        state.SkipWithError("no EGL display for a headless GL context");
        return;
    }
    Characters characters(true);
    if (!characters.data) {
        state.SkipWithError("the character did not load");
        return;
    }
    Scene* scene = Scene::create();
    for (int i = 0; i < kCharacters; ++i) {
        KQSkeletonAnimation* character = KQSkeletonAnimation::createWithData(characters.data.get());
        character->setPosition(static_cast<float>(24 + i % 10 * 24), static_cast<float>(24 + i / 10 * 48));
        character->setScale(0.5f);
        character->seekAnimation(character->playAnimation("dance", true, 0), i * 0.04f);
        scene->addChild(character);
    }
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(kFrame);
    for (auto _ : state) frame(*scene, *director.renderer);
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

/// Whole frames: the scheduler advances every character, the scene is visited and drawn with GL.
void BM_SkeletonCharactersUpdateAndDraw(benchmark::State& state) {
    runCharacters(state, [](Scene&, Renderer&) { Director::getInstance()->mainLoop(kFrame); });
}
BENCHMARK(BM_SkeletonCharactersUpdateAndDraw)->Unit(benchmark::kMicrosecond);

/// The characters' own part of a frame: update, then queue their triangles, which are not drawn.
void BM_SkeletonCharactersUpdateAndQueue(benchmark::State& state) {
    runCharacters(state, [](Scene& scene, Renderer& renderer) {
        for (Node* character : scene.getChildren()) character->update(kFrame);
        scene.visit(&renderer, Mat4::IDENTITY, 0);
        renderer.discardCommands();
    });
}
BENCHMARK(BM_SkeletonCharactersUpdateAndQueue)->Unit(benchmark::kMicrosecond);

void BM_BaselineBoneWorldTransforms(benchmark::State& state) {
    skeleton::Atlas::setTextureLoader(nullptr);  // no page textures: nothing is drawn
    Characters characters(false);
    std::vector<std::unique_ptr<skeleton::Skeleton>> skeletons;
    for (int i = 0; i < kCharacters; ++i)
        skeletons.push_back(std::make_unique<skeleton::Skeleton>(characters.data));
    for (auto _ : state) {
        for (auto& each : skeletons) each->updateWorldTransform();
        benchmark::DoNotOptimize(skeletons.back()->getBones().back()->getWorldX());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_BaselineBoneWorldTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndPrintRatios(
        argc, argv,
        {
            {"BM_SkeletonCharactersUpdateAndQueue", "BM_BaselineBoneWorldTransforms"},
        });
}
