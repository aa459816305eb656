#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "tests/support/game/GameTest.h"

namespace shelltest {

/// The layout of the shell tests' own scenes: a sprite "start" in the middle of the screen.
constexpr const char* kTestLayout = "test/scene.json";
constexpr const char* kTestLayoutText = R"({"Content": {"Content": {"ObjectData": {
    "ctype": "LayerObjectData", "Name": "scene", "Size": {"X": 768, "Y": 1363}, "Children": [
    {"ctype": "SpriteObjectData", "Name": "start", "FileData": {"Type": "Normal", "Path": "button/next.png"},
     "Position": {"X": 384, "Y": 400}, "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5}, "Children": []}]}}}})";

/// What a test scene's create function saw.
struct SceneLog {
    int created = 0;
    void* parameter = nullptr;
    int64_t createdAt = 0;
};

/// A game test whose writable folder is on the search paths and holds the test layout.
class ShellTest : public gametest::GameTest {
protected:
    using GameTest::GameTest;

    void beforeLaunch() override {
        engine::FileUtils& files = engine::FileUtils::instance();
        files.addSearchPath(writablePath());
        files.createDirectory(writablePath() + "test");
        ASSERT_TRUE(files.writeStringToFile(kTestLayoutText, writablePath() + kTestLayout));
    }

    /// Registers under number a scene holding the test layout; a tap on "start" runs onStart.
    static void registerTestScene(GameNumber number, SceneLog& log, std::function<void()> onStart = {},
                                  PLoader::AsyncLoadSceneFunction asyncLoad = {},
                                  std::function<void()> whileCreating = {}) {
        registerScene(
            number,
            [&log, onStart, whileCreating](void* parameter) -> engine::Node* {
                if (whileCreating) whileCreating();
                ++log.created;
                log.parameter = parameter;
                log.createdAt = KQUtils::millisecond();
                KQLayer* root = KQLayer::create();
                KQLayerJson* layout = KQLayerJson::create(kTestLayout);
                root->addChild(layout);
                if (onStart)
                    layout->setSubNodeOnClick(
                        "start", [onStart](engine::Node*, KQTouchEvent*) { onStart(); }, 1, 0, true);
                return root;
            },
            std::move(asyncLoad));
    }
};

}  // namespace shelltest
