// The scene base's hand-off from a won level to the reward reveal or the town map.
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "game/shell/ShowRewardAniLayer.h"

namespace {

/// Above the game and its UI layers, as every overlay of a finished game.
constexpr int kRewardRevealZOrder = 1000;

}  // namespace

void PBase::showRewardLayer(int stars) {
    if (stars >= 2 && !DataAccess::isGetAllRewardByThisLevel(g_selectArchiveNo, g_playerLevelString, stars)) {
        if (ShowRewardAniLayer* reveal =
                ShowRewardAniLayer::create(g_selectArchiveNo, g_playerLevelString, stars)) {
            addChild(reveal, kRewardRevealZOrder);
            return;
        }
    }
    Loading::gotoScene(kGameMain, nullptr, true);
}
