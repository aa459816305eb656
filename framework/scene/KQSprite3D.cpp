/*
 * Puts a 3D model into the node tree and adds animation playback, touch testing, a debug outline
 * and cloning. A texture given to create is remembered by path, so that clone can load the same
 * model and texture again. Touch testing and the outline both take their box from getTouchAABB, so
 * a custom box changes both.
 */
#include "framework/scene/KQSprite3D.h"

#include "engine/3d/Animate3D.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Ray.h"
#include "engine/actions/ActionComposites.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

KQSprite3D* KQSprite3D::create(const std::string& model, engine::Camera* camera) {
    auto* sprite = new KQSprite3D();
    if (!sprite->init() || !sprite->initWithFile(model, camera)) {
        // Until autorelease the sprite has only its creation reference, so a failed one can be
        // deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->setContentSize(sprite->getBoundingBox().size);
    sprite->autorelease();
    return sprite;
}

KQSprite3D* KQSprite3D::create(const std::string& model, const std::string& texture, engine::Camera* camera) {
    KQSprite3D* sprite = create(model, camera);
    if (!sprite) return nullptr;
    sprite->setTexture(texture);
    sprite->_modelTextureFileName = texture;
    return sprite;
}

bool KQSprite3D::initWithFile(const std::string& model, engine::Camera* camera) {
    setCamera3d(camera);
    return Sprite3D::initWithFile(model);
}

void KQSprite3D::setCamera3d(engine::Camera* camera) {
    if (_camera.get() != camera) _camera = camera;
}

engine::Action* KQSprite3D::playAnimation(float from, float duration, int repeat, bool stopOthers) {
    return playAnimation("", "", from, duration, repeat, stopOthers);
}

// An empty file name means the model's own file. A repeat below 1 loops for ever, so 0 and -1 both
// loop while 3 plays three times. The result is null when the animation or its action cannot be
// made.
engine::Action* KQSprite3D::playAnimation(const std::string& animationFile, const std::string& animationName,
                                          float from, float duration, int repeat, bool stopOthers) {
    engine::Animation3D* animation =
        engine::Animation3D::create(animationFile.empty() ? getModelPath() : animationFile, animationName);
    if (!animation) return nullptr;
    engine::Animate3D* animate = engine::Animate3D::create(animation, from, duration);
    if (!animate) return nullptr;
    engine::Action* action = repeat < 1 ? static_cast<engine::Action*>(engine::RepeatForever::create(animate))
                                        : engine::Repeat::create(animate, static_cast<unsigned>(repeat));
    if (!action) return nullptr;
    // Other actions are stopped only once the new one exists, so a failed call leaves the running
    // ones playing.
    if (stopOthers) stopAllActions();
    return runAction(action);
}

bool KQSprite3D::containsTouchLocation(engine::Touch* touch) {
    engine::Camera* camera = _camera ? _camera.get() : engine::Camera::getDefaultCamera();
    if (!camera || !touch) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 location = touch->getLocation();
    // The touch point is unprojected at depth 0 and at depth 1, the near and far ends of the view.
    // The ray from the first through the second holds the points that lie under the finger.
    const engine::Vec3 nearPoint = camera->unproject(window, engine::Vec3(location.x, location.y, 0));
    const engine::Vec3 farPoint = camera->unproject(window, engine::Vec3(location.x, location.y, 1));
    engine::OBB box(getTouchAABB());
    // The 3D world transform: the node's 2D one knows nothing of rotations about x and y.
    box.transform(getNodeToWorldTransform3D());
    return engine::Ray(nearPoint, farPoint - nearPoint).intersects(box);
}

engine::AABB KQSprite3D::getTouchAABB() {
    if (_customTouchAABBSet) return _customTouchAABB;
    _touchAABB = getAABB();
    return _touchAABB;
}

// The box is given in the sprite's own space, as containsTouchLocation applies the world transform
// to it. The flag decides and not the box's contents, so even an empty custom box replaces the
// model's.
void KQSprite3D::setCustomizeTouchAABB(const engine::AABB& box) {
    _customTouchAABB = box;
    _customTouchAABBSet = true;
}

void KQSprite3D::setDebugDrawEnabled(bool enabled) {
    // Without this return, enabling twice would add a second outline child and lose hold of the
    // first.
    if (enabled == _debugDrawEnabled) return;
    _debugDrawEnabled = enabled;
    if (enabled) {
        _debugNode = DrawNode3D::create();
        if (_debugNode) addChild(_debugNode.get());
        scheduleUpdate();
    } else if (_debugNode) {
        _debugNode->removeFromParent();
        _debugNode.reset();
    }
}

void KQSprite3D::update(float dt) {
    Sprite3D::update(dt);
    if (!_debugDrawEnabled || !_debugNode) return;
    // The outline is rebuilt on each update because the box can change. Clearing comes before the
    // empty check, so that a box that has vanished leaves no old outline behind.
    _debugNode->clear();
    const engine::AABB box = getTouchAABB();
    // No visible mesh and no custom box: nothing to outline.
    if (box.isEmpty()) return;
    engine::Vec3 corners[8];
    box.getCorners(corners);
    _debugNode->drawCube(corners, engine::Color4F(0, 1, 0, 1));
}

engine::Size KQSprite3D::getContentScaleSize() {
    return getBoundingBox().size;
}

engine::Rect KQSprite3D::getContentRectInWorld() {
    const engine::Rect box = getBoundingBox();
    // The bounding box is in the parent's space, so the parent's transform and not the sprite's
    // own takes it to the world. Without a parent the two spaces are the same.
    return _parent ? _parent->getNodeToWorldAffineTransform().apply(box) : box;
}

engine::Rect KQSprite3D::getContentRectInNode() {
    return getWorldToNodeAffineTransform().apply(getContentRectInWorld());
}

// The copy comes from create and is autoreleased, so a caller that keeps it must retain it; null
// means the model could not be loaded again. It is created with a null camera, which
// containsTouchLocation takes as the default camera.
KQBase* KQSprite3D::clone(bool copyAll, bool copyPlainChildren) {
    KQSprite3D* copy = _modelTextureFileName.empty() ? create(getModelPath(), nullptr)
                                                     : create(getModelPath(), _modelTextureFileName, nullptr);
    if (!copy) return nullptr;
    // The 3D parts first: setRotation3D also sets the node rotation, which copyProperties then
    // copies with both of its skews.
    copy->setPositionZ(getPositionZ());
    copy->setRotation3D(getRotation3D());
    copy->setScaleZ(getScaleZ());
    copyProperties(this, copy, copyAll);
    // Set after copyProperties, so opacity and colour end up as this sprite's whatever that call
    // did to them.
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    cloneSubNodes(this, copy, copyAll, copyPlainChildren);
    return copy;
}

void KQSprite3D::onEnter() {
    doOnEnter();
    Sprite3D::onEnter();
}

void KQSprite3D::onExit() {
    doOnExit();
    Sprite3D::onExit();
}
