// The sample pack against the game's code: every scene file of the pack loads, and every node that the
// game's scenes and overlays look up by name in a layout is there, from the moment each is built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "game/shell/PauseLayer.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/RewardShowDialog.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "game/shell/ShowUnlockLevelLayer.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/OptionalNodes.h"

namespace {

/// The scene files of the pack (paths below the pack's root): every .json whose root is a 1.x or a
/// 2.x scene file (skeletons and other JSON files are left out).
std::vector<std::string> packLayouts() {
    namespace fs = std::filesystem;
    const char* root = std::getenv("FS_RESOURCES");
    std::vector<std::string> layouts;
    if (!root) return layouts;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), root).generic_string();
        std::unique_ptr<JsonDocument> document = KQLayerJson::readJsonFromFile(path.c_str());
        if (document && (KQLayerJson::isJson1x(document->root()) || document->root().has("Content")))
            layouts.push_back(path);
    }
    return layouts;
}

/// The game booted headless with every lookup of a missing node (not optional) written down as
/// "file: name".
class SamplePackTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        KQLayerJson::setMissingNodeObserver([this](const KQLayerJson& layout, const std::string& name) {
            if (!gametest::isOptionalNode(layout.getJsonFileName(), name))
                missing.insert(layout.getJsonFileName() + ": " + name);
        });
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The missing nodes and the layouts that did not load, one a line.
    std::string missingText() const {
        std::string text;
        for (const std::string& entry : missing) text += "  " + entry + "\n";
        return text;
    }

    /// Enters scene number for level as the game does and lets it open for seconds.
    bool enter(GameNumber number, const char* level, double seconds) {
        g_playerLevelString = level;
        Loading::gotoScene(number, nullptr, false);
        if (!runUntilScene(number)) return false;
        runFor(seconds);
        return true;
    }

    /// Adds overlay to the running scene as the scenes do (z order 1000).
    static void addOverlay(engine::Node* overlay) {
        engine::Director::getInstance()->getRunningScene()->addChild(overlay, 1000);
    }

    std::set<std::string> missing;
};

TEST_F(SamplePackTest, EverySceneFileOfThePackLoads) {
    const std::vector<std::string> layouts = packLayouts();
    ASSERT_FALSE(layouts.empty()) << "no scene files under FS_RESOURCES";
    for (const std::string& path : layouts) EXPECT_TRUE(KQLayerJson::create(path.c_str())) << path;
}

TEST_F(SamplePackTest, EveryBuiltSceneFindsTheNodesItLooksUp) {
    struct Entry {
        GameNumber number;
        const char* level;
    };
    // Each scene with a level of its own game, as the level dialog or the story starts it.
    const Entry scenes[] = {{kGameWelcome, "1-1"},    {kGameMain, "1-1"},        {kGameCloth, "6-1"},
                            {kGameIcecream, "5-1"},   {kGameMusic, "2-1"},       {kGameDressUp, "1-1"},
                            {kGameShowGym, "3-1"},    {kGameShowPark, "4-1"},    {kGameShowGame, "7-1"},
                            {kGameShowSchool, "1-1"}, {kGameShowEvening, "8-1"}, {kGameTalkOp, "1-1"}};
    for (const Entry& scene : scenes) {
        if (!PLoader::getLoader(scene.number)) continue;
        // Long enough for the front talk to start, the scene's opening steps and a show's picker.
        ASSERT_TRUE(enter(scene.number, scene.level, 3.0)) << Common::getGameName(scene.number);
    }
    EXPECT_TRUE(missing.empty()) << "looked up and not found:\n" << missingText();
    EXPECT_FALSE(logged("has no node")) << "a node of the wrong kind";
    EXPECT_FALSE(logged("did not load")) << "a layout that did not load";
}

TEST_F(SamplePackTest, EveryOverlayFindsTheNodesItLooksUp) {
    ASSERT_TRUE(enter(kGameMain, "1-1", 1.0));
    addOverlay(RewardShowDialog::create("1-1"));
    addOverlay(ShowUnlockLevelLayer::create(0, "1-1", 2));
    addOverlay(ShowUnlockLevelLayer::create(1, "2-3", 7));
    addOverlay(ProgressBarLayer::create());
    addOverlay(PauseLayer::create());
    addOverlay(DressTipsDialog::create());
    GameEndDialog* end = GameEndDialog::create(3);
    addOverlay(end);
    end->show();
    addOverlay(ShowRewardAniLayer::create(1, "1-1", 3));
    runFor(3.0);
    EXPECT_TRUE(missing.empty()) << "looked up and not found:\n" << missingText();
    EXPECT_FALSE(logged("has no node")) << "a node of the wrong kind";
    EXPECT_FALSE(logged("did not load")) << "a layout that did not load";
}

}  // namespace
