// Slot and bone geometry, slot opacity and fades, and nodes bound to bones and slots.
#include <algorithm>
#include <cmath>

#include "framework/core/KQUtils.h"
#include "framework/scene/KQSkeletonAnimation.h"

using engine::Vec2;
using namespace engine::skeleton;

namespace {

// Folds three cases into one null result: no slot, an empty slot, and an attachment of another
// type such as a mesh. The type check is what makes the downcast valid, so callers need only test
// the returned pointer.
const RegionAttachment* regionOf(const Slot* slot) {
    const Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    return attachment && attachment->getType() == AttachmentType::Region
               ? static_cast<const RegionAttachment*>(attachment)
               : nullptr;
}

Vec2 worldPosition(const Bone& bone) {
    return Vec2(bone.getWorldX(), bone.getWorldY());
}

// The clamp comes before the cast because converting a float outside the byte's range is undefined
// in C++. The cast then drops the fraction: 0.5 gives 127.5 and so 127, while 1.2 is held at 255.
uint8_t alphaByte(float alpha) {
    return static_cast<uint8_t>(std::clamp(alpha * 255.0f, 0.0f, 255.0f));
}

}  // namespace

// ---- geometry

Vec2 KQSkeletonAnimation::rootBoneWorldPosition() const {
    // Looks the bone up by name on each call. A skeleton without a bone called "root" contributes
    // zero, so the sums built on this still work.
    const Bone* root = findBone("root");
    return root ? worldPosition(*root) : Vec2::ZERO;
}

Vec2 KQSkeletonAnimation::getSlotAnchorPoint(const char* slot) const {
    return slot ? getSlotAnchorPoint(findSlot(slot)) : Vec2::ZERO;
}

// Takes the vector from the region's centre back to the bone origin, turns it by minus the
// region's rotation into the region's own axes, divides by the scaled size and adds 0.5, because
// the units count from a corner and not from the centre. With rotation 0, x = 10, width 100 and
// scale 1, the result is -10 / 100 + 0.5 = 0.4: the origin lies left of the middle.
Vec2 KQSkeletonAnimation::getSlotAnchorPoint(const Slot* slot) const {
    const RegionAttachment* region = regionOf(slot);
    if (!region) return Vec2::ZERO;
    const float radians = static_cast<float>(region->getRotation() * 0.017453292222222222);
    const float x = region->getX(), y = region->getY(), c = std::cos(radians), s = std::sin(radians);
    return Vec2(-(x * c + y * s) / (region->getWidth() * region->getScaleX()) + 0.5f,
                (x * s - y * c) / (region->getHeight() * region->getScaleY()) + 0.5f);
}

bool KQSkeletonAnimation::getSlotInfo(const char* slot, Vec2& anchor, Vec2& position, engine::Size& size,
                                      float& rotation) const {
    return slot && getSlotInfo(findSlot(slot), anchor, position, size, rotation);
}

bool KQSkeletonAnimation::getSlotInfo(const Slot* slot, Vec2& anchor, Vec2& position, engine::Size& size,
                                      float& rotation) const {
    const RegionAttachment* region = regionOf(slot);
    // Leaves before any output is written, so a caller may preset defaults and ignore a false
    // result.
    if (!region) return false;
    anchor = getSlotAnchorPoint(slot);
    // Adds the node's own position, which getSlotPosition leaves out. With the node at (100, 50),
    // the root bone at (0, 10) and the slot's bone at (20, 30), this gives (120, 90) where
    // getSlotPosition gives (20, 40). The node's scale and rotation are not applied here.
    position = getPosition() + rootBoneWorldPosition() + worldPosition(slot->getBone());
    size = engine::Size(region->getWidth(), region->getHeight());
    rotation = slot->getBone().rotation;
    return true;
}

Vec2 KQSkeletonAnimation::getSlotPosition(const char* slot) const {
    return slot ? getSlotPosition(findSlot(slot)) : Vec2::ZERO;
}

Vec2 KQSkeletonAnimation::getSlotPosition(const Slot* slot) const {
    return slot ? getBonePosition(&slot->getBone()) : Vec2::ZERO;
}

Vec2 KQSkeletonAnimation::getBonePosition(const char* bone) const {
    return bone ? getBonePosition(findBone(bone)) : Vec2::ZERO;
}

Vec2 KQSkeletonAnimation::getBonePosition(const Bone* bone) const {
    return bone ? rootBoneWorldPosition() + worldPosition(*bone) : Vec2::ZERO;
}

Vec2 KQSkeletonAnimation::getSlotWorldPosition(const char* slot) const {
    const Slot* found = slot ? findSlot(slot) : nullptr;
    // The slot is resolved before converting because getSlotPosition answers zero for an unknown
    // slot, and convertToWorldSpace would turn that zero into the place of the node's origin
    // instead of a plain zero.
    return found ? convertToWorldSpace(getSlotPosition(found)) : Vec2::ZERO;
}

Vec2 KQSkeletonAnimation::getBoneWorldPosition(const char* bone) const {
    const Bone* found = bone ? findBone(bone) : nullptr;
    return found ? convertToWorldSpace(getBonePosition(found)) : Vec2::ZERO;
}

// ---- opacity and fades

void KQSkeletonAnimation::setSlotOpacity(const char* slot, uint8_t value) {
    // A running fade is not stopped: the next updateSlotFades carries on from the alpha written
    // here, at the speed worked out when the fade began.
    if (Slot* found = slot ? findSlot(slot) : nullptr) found->color.a = value / 255.0f;
}

uint8_t KQSkeletonAnimation::getSlotOpacity(const char* slot) const {
    const Slot* found = slot ? findSlot(slot) : nullptr;
    return found ? alphaByte(found->color.a) : 255;
}

void KQSkeletonAnimation::slotFadeTo(const char* slot, float duration, uint8_t value) {
    Slot* found = slot ? findSlot(slot) : nullptr;
    // The comparison is between bytes, so float differences too small to change the byte start no
    // fade. Returning here also leaves a fade that is already running untouched.
    if (!found || duration <= 0 || value == alphaByte(found->color.a)) return;
    // Keeps at most one record per slot. Two would both add their speed each frame, and
    // stopSlotFadeTo erases just the first match.
    stopSlotFadeTo(found);
    const float target = value / 255.0f;
    // The speed is fixed from the alpha at this moment: from 1 to 0 over 2 seconds it is -0.5 per
    // second.
    _fades.push_back({found, (target - found->color.a) / duration, target});
}

void KQSkeletonAnimation::stopSlotFadeTo(const char* slot) {
    if (const Slot* found = slot ? findSlot(slot) : nullptr) stopSlotFadeTo(found);
}

void KQSkeletonAnimation::stopSlotFadeTo(const Slot* slot) {
    auto found = std::find_if(_fades.begin(), _fades.end(),
                              [slot](const SlotFadeInfo& fade) { return fade.slot == slot; });
    if (found != _fades.end()) _fades.erase(found);
}

void KQSkeletonAnimation::updateSlotFades(float dt) {
    // Finished slots are gathered and removed after the loop, since erasing from _fades inside it
    // would invalidate the iteration.
    std::vector<const Slot*> finished;
    for (SlotFadeInfo& fade : _fades) {
        float alpha = fade.slot->color.a + fade.speed * dt;
        // The sign of the speed tells which side of the target counts as passed. An overshoot is
        // pulled back to the exact target: alpha 0.9 with speed 0.5 and dt 0.3 reaches 1.05, which
        // becomes 1 and ends the fade.
        if ((fade.speed > 0 && alpha >= fade.target) || (fade.speed < 0 && alpha <= fade.target)) {
            alpha = fade.target;
            finished.push_back(fade.slot);
        }
        fade.slot->color.a = alpha;
    }
    for (const Slot* slot : finished) stopSlotFadeTo(slot);
}

// ---- bound nodes

Attachment* KQSkeletonAnimation::chooseAttachment(const Slot& slot, const char* attachment) const {
    const int index = slot.getData().index;
    // A name that the skeleton does not have for this slot is no failure; the search goes on with
    // the attachment shown now.
    if (attachment)
        if (Attachment* named = getSkeleton()->getAttachment(index, attachment)) return named;
    if (Attachment* current = slot.getAttachment()) return current;
    const std::string& setup = slot.getData().attachmentName;
    return setup.empty() ? nullptr : getSkeleton()->getAttachment(index, setup);
}

bool KQSkeletonAnimation::bindNodeToBone(engine::Node* node, const std::string& bone, const Vec2& offset,
                                         bool followRotation, float rotationOffset, bool followScale,
                                         float scaleFactor) {
    return bind(node, findBone(bone), offset, followRotation, rotationOffset, followScale, scaleFactor,
                nullptr);
}

bool KQSkeletonAnimation::bindNodeToSlotAttachment(engine::Node* node, const std::string& slot,
                                                   const char* attachment, bool followRotation,
                                                   bool followScale, const Vec2& offset, float rotationOffset,
                                                   float scaleFactor) {
    Slot* found = findSlot(slot);
    if (!found) return false;
    // The choice is made once, at binding. The record keeps a reference to this attachment, so the
    // node goes on following its placement even after the slot shows something else.
    Attachment* chosen = chooseAttachment(*found, attachment);
    if (!chosen || chosen->getType() != AttachmentType::Region) return false;
    return bind(node, &found->getBone(), offset, followRotation, rotationOffset, followScale, scaleFactor,
                static_cast<RegionAttachment*>(chosen));
}

bool KQSkeletonAnimation::bindNodeToSlotAttachment(engine::Node* node, const std::string& slot,
                                                   bool followRotation, bool followScale, const Vec2& offset,
                                                   float rotationOffset, float scaleFactor) {
    return bindNodeToSlotAttachment(node, slot, nullptr, followRotation, followScale, offset, rotationOffset,
                                    scaleFactor);
}

bool KQSkeletonAnimation::bind(engine::Node* node, Bone* bone, const Vec2& offset, bool followRotation,
                               float rotationOffset, bool followScale, float scaleFactor,
                               engine::RefPtr<RegionAttachment> attachment) {
    if (!node || !bone) return false;
    BoneBindInfo record;
    record.node = node;
    record.rootBone = findBone("root");
    record.bone = bone;
    record.offset = offset;
    record.followRotation = followRotation;
    record.rotationOffset = rotationOffset;
    record.followScale = followScale;
    record.scaleFactor = scaleFactor;
    record.attachment = std::move(attachment);
    // Existing records of the node are not looked for. A node bound twice has two records, and the
    // later one wins each frame because updateBoundNodes applies them in order.
    _boundNodes.push_back(std::move(record));
    return true;
}

void KQSkeletonAnimation::removeBindNode(engine::Node* node) {
    auto found = std::find_if(_boundNodes.begin(), _boundNodes.end(),
                              [node](const BoneBindInfo& record) { return record.node.get() == node; });
    if (found != _boundNodes.end()) _boundNodes.erase(found);
}

void KQSkeletonAnimation::updateBoundNodes() {
    _boundNodes.erase(std::remove_if(_boundNodes.begin(), _boundNodes.end(),
                                     [](const BoneBindInfo& record) { return !record.node; }),
                      _boundNodes.end());
    // This node's world rotation and scale are worked out when the first record needs them and
    // reused for the rest of the call, so records that follow position alone cost no such lookups.
    bool haveRotation = false, haveScale = false;
    float rotationHere = 0;
    Vec2 scaleHere;
    // By index over copies: a bound node's setters may be overridden and change the list.
    for (size_t i = 0; i < _boundNodes.size(); ++i) {
        // The copy also holds its own reference to the attachment, so it stays valid if a setter
        // below removes the record or makes the vector reallocate.
        const BoneBindInfo record = _boundNodes[i];
        // The record holds the node weakly; this strong reference keeps it alive through the
        // setters of this pass.
        engine::RefPtr<engine::Node> node(record.node.get());
        engine::Node* parent = node ? node->getParent() : nullptr;
        if (!parent) continue;
        const Bone& bone = *record.bone;
        const RegionAttachment* attachment = record.attachment.get();
        const Bone* root = record.rootBone;
        const Vec2 rootPosition = root ? worldPosition(*root) : Vec2::ZERO;
        // An attachment's x and y are given in its bone's space, so they go through the bone's
        // transform; without an attachment the bone's origin is used.
        const Vec2 point = (attachment ? bone.localToWorld(Vec2(attachment->getX(), attachment->getY()))
                                       : worldPosition(bone)) +
                           rootPosition + record.offset;
        // The point is in this node's space while setPosition expects the parent's, hence the way
        // through world space. The bound node can therefore sit under a parent other than this
        // skeleton.
        node->setPosition(parent->convertToNodeSpace(convertToWorldSpace(point)));
        if (record.followRotation) {
            // Bones turn counter-clockwise, nodes clockwise.
            float rotation =
                -bone.getWorldRotationX() - (root ? root->getWorldRotationX() : 0) + record.rotationOffset;
            if (attachment) rotation -= attachment->getRotation();
            if (!haveRotation) {
                rotationHere = KQUtils::getNodeToWorldRotation(this);
                haveRotation = true;
            }
            // Adds this node's world rotation and takes off the parent's, which the node inherits
            // anyway. With a skeleton-space rotation of -35, this node at 20 and the parent at 50,
            // the node gets -65 and ends up at -15 in the world, which is -35 + 20.
            node->setRotation(rotation + rotationHere - KQUtils::getNodeToWorldRotation(parent));
        }
        if (record.followScale) {
            float scaleX = bone.getWorldScaleX() * (root ? root->getWorldScaleX() : 1);
            float scaleY = bone.getWorldScaleY() * (root ? root->getWorldScaleY() : 1);
            if (attachment) {
                scaleX *= attachment->getScaleX();
                scaleY *= attachment->getScaleY();
            }
            if (!haveScale) {
                scaleHere = KQUtils::getNodeToWorldScale(this);
                haveScale = true;
            }
            const Vec2 parents = KQUtils::getNodeToWorldScale(parent);
            // Dividing by the parent's world scale cancels what the node inherits. With a bone
            // scale of 2, this node at 1, the parent at 0.5 and a factor of 1, the node gets 4 and
            // appears at 2.
            node->setScale(scaleX * scaleHere.x / parents.x * record.scaleFactor,
                           scaleY * scaleHere.y / parents.y * record.scaleFactor);
        }
    }
}
