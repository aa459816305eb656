// Reads any text as a skeleton file over the sample pack's atlas, poses it in every animation and
// steps the animation state a few times.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    // Being static, the atlas is loaded on the first input and shared by later ones. If that load
    // fails the pointer stays null, and each input returns at the check below.
    static const engine::RefPtr<engine::skeleton::Atlas> atlas =
        engine::skeleton::Atlas::createFromFile("game/skeleton/sample_girl.atlas");
    if (!atlas) return 0;
    const engine::skeleton::AtlasAttachmentLoader loader(atlas);
    engine::skeleton::SkeletonJson reader(loader);
    const engine::RefPtr<engine::skeleton::SkeletonData> skeletonData =
        reader.readSkeletonData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!skeletonData) return 0;
    engine::skeleton::Skeleton skeleton(skeletonData);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    skeleton.getBounds();
    engine::skeleton::AnimationState state(engine::skeleton::AnimationStateData::create(skeletonData));
    int track = 0;
    for (const auto& animation : skeletonData->getAnimations()) {
        state.setAnimation(track, animation.get(), true);
        // Tracks run 0, 1, 2, 0, so up to three animations are layered and a fourth is set on the
        // first one's track.
        track = (track + 1) % 3;
        // Each round moves the whole state on by 3 x 0.25 = 0.75 s, earlier tracks included. The
        // order matters: advance the time, pose the bones, then recompute the world transforms
        // from the new pose.
        for (int i = 0; i < 3; ++i) {
            state.update(0.25f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    skeleton.getBounds();
    return 0;
}
