/*
 * Keeps one engine and one running scene alive for the whole process and lends them to each input.
 * setUpEngine has to run before the rest, which rely on the scene and the scratch folder name it
 * leaves in two globals. Input that a reader wants as a file goes through writeScratchFile; the
 * node built from it goes to show or exercise, which run it for a few frames and take it out, so
 * the scene does not fill up from input to input.
 */
#include "fuzz/FuzzEngine.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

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
// Three frames of 1/60 s carry a shown node through 0.05 s.
constexpr int kFrames = 3;

engine::Scene* s_scene = nullptr;
std::string s_scratch;

}  // namespace

void setUpEngine() {
    // The scene doubles as the mark that set-up is done, so later calls return here.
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
    // mkdtemp writes the final name over the six X characters, so this must be a writable array.
    char folder[] = "/tmp/fs-fuzz-XXXXXX";
    if (mkdtemp(folder)) {
        s_scratch = std::string(folder) + "/";
        engine::FileUtils::instance().addSearchPath(s_scratch);
    }
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = s_scratch + name;
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before a reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Readers may remember where they found a file; a fresh look each run.
    engine::FileUtils::instance().purgeCachedEntries();
    return path;
}

void removeScratchFiles() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(s_scratch, ignored))
        std::filesystem::remove(entry.path(), ignored);
    engine::FileUtils::instance().purgeCachedEntries();
}

void show(engine::Node* node) {
    if (node) {
        // Holds the node through the frames and its removal, and lets go at the end of the block,
        // before the pool is drained.
        engine::RefPtr<engine::Node> keep(node);
        s_scene->addChild(node);
        for (int i = 0; i < kFrames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
        node->removeFromParentAndCleanup(true);
    }
    // Runs for a null node too, so what a failed reader left in the pool goes before the next
    // input.
    engine::AutoreleasePool::instance().drain();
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
