// The town map's buildings: their click animation, by a tap with sound and particles, and on their own
// one at a time on screen every 5 s.
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/minigames/P002.h"
#include "game/shell/Common.h"
#include "game/shell/TQUtils.h"

namespace {

/// The click animation once, then the idle loop, on a skeleton that has it.
void playClickAnimation(KQSkeletonAnimation* skeleton) {
    // A skeleton without this animation is left as it is; queueing the idle loop alone would
    // disturb it for nothing.
    if (!skeleton || !skeleton->getAnimation("aniClick")) return;
    skeleton->playAnimation("aniClick", false, 0);
    skeleton->addAnimation("aniIdle", true, 0, 0);
}

/// The particles a tapped building gives off.
const char* buildingParticle(int building) {
    switch (building) {
        case 7:
            return "particles/music.plist";
        case 8:
            return "particles/youlun.plist";
        case 5:
            return "particles/shuihua.plist";
        default:
            return "particles/hotel.plist";
    }
}

}  // namespace

// The skeletons are found by number and the particles by area, each with its own test, so one can
// work without the other. An untouched building stops after its skeletons, silent and without
// particles.
void P002::playBuildClickAni(KQLayer* area, int building, bool byTouch) {
    if (building >= 1 && building <= kBuildingCount) {
        playClickAnimation(_buildings[building - 1].body.get());
        playClickAnimation(_buildings[building - 1].sign.get());
    }
    if (!byTouch || !area || !area->getParent()) return;
    const engine::Size size = area->getContentSize();
    // Takes the area's position as its lower left corner: (100, 50) with size 200 by 80 gives
    // (200, 90).
    const engine::Vec2 centre = area->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
    const int z = area->getLocalZOrder() + 1;
    // Building 7 gives off two effects, this one and the music particles below.
    if (building == 7) TQUtils::playPartilce("particles/youlun.plist", area->getParent(), centre, z, nullptr);
    Common::sound.play("Common:034");
    TQUtils::playPartilce(buildingParticle(building), area->getParent(), centre, z, nullptr);
}

void P002::playBuildAniWithRandomTime() {
    // Both the entry and every tap come through here; stopping first keeps a single timer.
    stopBuildAniWithRandomTime();
    engine::Action* timer = runActionRepeatForever(kBuildingSeconds, [this] {
        // Gathered anew on each tick, because the map may have been scrolled since.
        std::vector<KQLayer*> onScreen;
        for (const BuildingNodes& building : _buildings) {
            KQLayer* area = building.area.get();
            if (!area || !area->getParent()) continue;
            const float x = area->getParent()->convertToWorldSpace(area->getPosition()).x +
                            area->getContentSize().width / 2;
            // Only the centre counts: a building half in view with its centre past the edge is
            // left out.
            if (x > 0 && x < winSize.width) onScreen.push_back(area);
        }
        // Keeps the random index from being drawn for an empty list.
        if (onScreen.empty()) return;
        KQLayer* chosen = onScreen[KQUtils::randomInt(static_cast<int>(onScreen.size()))];
        playBuildClickAni(chosen, chosen->getTag(), false);
        engine::log("TQ : in screen build count : %i, \nnow play bulid No : %i",
                    static_cast<int>(onScreen.size()), chosen->getTag());
    });
    if (timer) timer->setTag(kBuildingActionTag);
}

void P002::stopBuildAniWithRandomTime() {
    stopActionByTag(kBuildingActionTag);
}
