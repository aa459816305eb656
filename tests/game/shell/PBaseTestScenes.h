#pragma once

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "host/GameDriver.h"
#include "tests/game/shell/ShellTestScenes.h"

namespace pbasetest {

/// The main layout of the test scenes: a full-window blue panel "bg" and a sprite "start".
constexpr const char* kTestLayout = "test/pbase.json";
constexpr const char* kTestLayoutText = R"({"Content": {"Content": {"ObjectData": {
    "ctype": "LayerObjectData", "Name": "scene", "Size": {"X": 768, "Y": 1363}, "Children": [
    {"ctype": "PanelObjectData", "Name": "bg", "Size": {"X": 768, "Y": 1363}, "ComboBoxIndex": 1,
     "SingleColor": {"R": 60, "G": 120, "B": 200}, "Children": []},
    {"ctype": "SpriteObjectData", "Name": "start", "FileData": {"Type": "Normal", "Path": "button/next.png"},
     "Position": {"X": 384, "Y": 400}, "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5}, "Children": []}]}}}})";
/// The colour of "bg" as it is drawn.
constexpr engine::Color4B kBackground(60, 120, 200, 255);

/// A scene of the game's kind under GameNumber Number, holding the test layout.
template <GameNumber Number>
class TestScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
    bool init() override {
        if (!PBase::init()) return false;
        initSceneJson(kTestLayout);
        return true;
    }
};

/// A shell test whose writable folder also holds the scene base's test layout.
class PBaseTest : public shelltest::ShellTest {
protected:
    using ShellTest::ShellTest;

    void beforeLaunch() override {
        ShellTest::beforeLaunch();
        ASSERT_TRUE(
            engine::FileUtils::instance().writeStringToFile(kTestLayoutText, writablePath() + kTestLayout));
    }

    template <GameNumber Number>
    static void registerTestScene() {
        registerScene(Number, &PBase::createSceneNode<TestScene<Number>>);
    }

    /// The running game scene, or null.
    static PBase* runningScene() { return runningLayer<PBase>(); }

    /// Registers TestScene<Number>, goes there through the loading scene and waits for it to run.
    template <GameNumber Number>
    PBase* enterTestScene(void* parameter = nullptr) {
        if (!isTestScene(Number)) registerTestScene<Number>();
        Loading::gotoScene(Number, parameter, false);
        return runUntilScene(Number) ? runningScene() : nullptr;
    }
};

/// A screen wider than the design: the design fills its width, the visible area is cut at top and
/// bottom (visible height 1163.1 from y 99.95).
class PBaseWideScreenTest : public PBaseTest {
protected:
    PBaseWideScreenTest() : PBaseTest(true, engine::Size(900, 1363)) {}
};

}  // namespace pbasetest
