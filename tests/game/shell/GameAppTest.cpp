// The launch hook, the background and foreground hooks and the session timer, on the booted game.
#include "game/shell/GameApp.h"

#include <gtest/gtest.h>

#include "config/ConfigLanguageSetting.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/game/GameTest.h"

namespace {

using gametest::GameTest;

class GameAppTest : public GameTest {};

TEST_F(GameAppTest, LaunchSetsTheScreenTheLanguageAndRunsTheSplash) {
    EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1.0f);
    EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 1);
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().front(), "zh-cn/");
    runFrames(1);
    EXPECT_EQ(screenName(), "Splash");
}

}  // namespace
