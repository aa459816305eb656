#include "fuzz/FuzzEngine.h"

#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/scene/KQLayerJson.h"

#ifndef FS_FUZZ_RESOURCES
#define FS_FUZZ_RESOURCES ""
#endif

namespace fuzz {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 3;

engine::Scene* s_scene = nullptr;

}  // namespace

void setUpEngine() {
    if (s_scene) return;
    engine::Log::setEchoToStderr(false);
    engine::Clock::setInstance(std::make_unique<engine::VirtualClock>());
    engine::FileUtils::instance().setResourceRoot(FS_FUZZ_RESOURCES);
    engine::GLView* view = engine::GLView::createWithFrameSize("fuzz", engine::Size(768, 1363));
    view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NoBorder);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    s_scene = engine::Scene::create();
    director->runWithScene(s_scene);
    director->mainLoop(kFrame);
}

void exercise(KQLayerJson* layer) {
    if (layer) {
        engine::RefPtr<KQLayerJson> keep(layer);
        s_scene->addChild(layer);
        layer->playAllAnimation(true, false, nullptr, {});
        for (int i = 0; i < kFrames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
        layer->stopAllAnimation();
        layer->removeFromParentAndCleanup(true);
    }
    engine::AutoreleasePool::instance().drain();
}

}  // namespace fuzz
