#pragma once

#include <memory>
#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "game/shell/PBase.h"
#include "tests/support/game/ClothPlay.h"
#include "tests/support/game/GameTest.h"

namespace clothtest {

/// An empty scene of the scene base under a number: where the splash leads, and the town map.
template <GameNumber Number>
class EmptyScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// A game test of the cloth game, reached as the level dialog reaches it: the level string set, then
/// Loading::gotoScene(3), and played by the cloth player's touches (tests/support/game/ClothPlay.h).
/// The splash leads to an empty scene 1, the town map is an empty scene 2 unless a test plays on the
/// game's own map (standInMap false). Settings rows a test changes are read again from the file after
/// it.
class ClothTest : public gametest::GameTest, public gametest::ClothPlay {
protected:
    ClothTest() : ClothPlay(static_cast<gametest::GameTest&>(*this)) {}

    void beforeLaunch() override {
        registerScene(kGameWelcome, &PBase::createSceneNode<EmptyScene<kGameWelcome>>);
        if (standInMap) registerScene(kGameMain, &PBase::createSceneNode<EmptyScene<kGameMain>>);
    }

    void SetUp() override {
        ConfigDataTemplateXml<ClothSceneConfig>::Release();
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    void TearDown() override {
        GameTest::TearDown();
        ConfigDataTemplateXml<ClothSceneConfig>::Release();
    }

    /// A settings row's number or text, for this test.
    static void setSetting(const char* key, float number) { settingRow(key)->dataFloat = number; }
    static void setSetting(const char* key, const std::string& text) { settingRow(key)->data = text; }

    bool standInMap = true;

private:
    static ClothSceneConfig* settingRow(const char* key) {
        ClothSceneConfig::InitData();
        auto& rows = ConfigDataTemplateXml<ClothSceneConfig>::mapdata;
        auto found = rows.find(key);
        if (found == rows.end()) {
            auto row = std::make_unique<ClothSceneConfig>();
            row->Key = key;
            found = rows.emplace(key, std::move(row)).first;
        }
        return found->second.get();
    }
};

}  // namespace clothtest
