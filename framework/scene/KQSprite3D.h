#pragma once

#include <string>

#include "engine/3d/AABB.h"
#include "engine/3d/Camera.h"
#include "engine/3d/Sprite3D.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQBase.h"
#include "framework/scene/DrawNode3D.h"

namespace engine {
class Action;
class Touch;
}  // namespace engine

/// The framework's 3D model node: an engine 3D sprite with the touch mix-in. A touch hits it when
/// the ray from the touch through its camera (or the running scene's default camera) meets its
/// touch box, oriented by the sprite's 3D world transform. The touch box can be drawn as a green
/// wire cube for debugging.
class KQSprite3D : public engine::Sprite3D, public KQBase {
public:
    /// An autoreleased sprite of the model with camera (may be null) for hit tests, its content size
    /// the size of its bounding box; null when the model does not load.
    static KQSprite3D* create(const std::string& model, engine::Camera* camera);
    /// The same, then every mesh gets the texture file, whose name is recorded.
    static KQSprite3D* create(const std::string& model, const std::string& texture, engine::Camera* camera);

    using engine::Sprite3D::initWithFile;
    /// Sets the camera and loads the model; false when the model does not load.
    virtual bool initWithFile(const std::string& model, engine::Camera* camera);

    /// The hit-test camera; null uses the running scene's default camera.
    virtual engine::Camera* getCamera3d() const { return _camera.get(); }
    /// Retained while set.
    virtual void setCamera3d(engine::Camera* camera);

    /// Plays the model's own first animation; see the other overload.
    virtual engine::Action* playAnimation(float from, float duration, int repeat, bool stopOthers);
    /// Plays the animation of that name (the file's first when empty) from animationFile (the model
    /// file when empty), from `from` for `duration` seconds of animation time, repeat times (forever
    /// when repeat < 1), after stopping every running action of the node when stopOthers. Returns
    /// the running action; null (running actions untouched) when the animation cannot be made.
    virtual engine::Action* playAnimation(const std::string& animationFile, const std::string& animationName,
                                          float from, float duration, int repeat, bool stopOthers);

    /// The ray test described above; never a hit without a camera.
    bool containsTouchLocation(engine::Touch* touch) override;

    /// The custom touch box when set, else the box of the visible meshes as posed now (model space).
    engine::AABB getTouchAABB();
    /// A touch box (model space) used instead of the meshes' box until cancelled.
    void setCustomizeTouchAABB(const engine::AABB& box);
    void cancelCustomizeTouchAABB() { _customTouchAABBSet = false; }

    /// While on, a child DrawNode3D draws the touch box every frame.
    void setDebugDrawEnabled(bool enabled);
    bool isDebugDrawEnabled() const { return _debugDrawEnabled; }

    const std::string& getModelFileName() const { return getModelPath(); }
    /// Empty unless the sprite was made with a texture file.
    const std::string& getModelTextureFileName() const { return _modelTextureFileName; }

    // A 3D sprite has no picture to swap: these four do nothing.
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
    /// The size of the bounding box.
    engine::Size getContentScaleSize() override;
    /// The bounding box through the parent's world transform.
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;
    /// A sprite of the same model (and texture) without a camera, with this one's properties, 3D
    /// transform, opacity and colour, and copies of its framework children.
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    int instanceType() const override { return kSprite3D; }

private:
    engine::RefPtr<engine::Camera> _camera;
    std::string _modelTextureFileName;
    engine::AABB _touchAABB;
    engine::AABB _customTouchAABB;
    bool _customTouchAABBSet = false;
    bool _debugDrawEnabled = false;
    engine::RefPtr<DrawNode3D> _debugNode;
};
