// Reads any text as a 3D animation file, poses each mesh it names along its length and plays it on
// the sample pack's gift box for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/3d/Animate3D.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/base/Ref.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::string json(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::Animation3D> animation(new engine::Animation3D());
    animation->release();
    if (!animation->initWithJson(json, "", "fuzz.anim.json")) return 0;
    engine::Animation3D::Pose pose;
    for (const char* mesh : {"box", "lid", ""})
        for (float t : {-1.0f, 0.0f, animation->getDuration() / 2, animation->getDuration(), 1e9f})
            animation->getPose(mesh, t, pose);
    engine::Sprite3D* box = engine::Sprite3D::create("3d/gift_box.obj");
    if (box) box->runAction(engine::Animate3D::create(animation.get()));
    fuzz::show(box);
    return 0;
}
