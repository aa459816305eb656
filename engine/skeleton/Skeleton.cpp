/*
 * Builds one poseable instance from shared skeleton data and answers for its slots, skins and
 * bounds. The constructor creates bones and slots in the order of the data, so an index found by
 * name in the data also addresses the instance's own vectors. setSlotsToSetupPose and
 * setAttachment resolve names through getAttachment, while setSkin looks directly in the new skin.
 * After bones are posed or the skeleton's position or scale changes, updateWorldTransform has to
 * run before getBounds reflects it.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

// A parent is looked up in _bones by index, so the data must list it before its children.
// _drawOrder holds raw pointers, which stay valid because the slots are owned through unique_ptr.
Skeleton::Skeleton(RefPtr<SkeletonData> data) : _data(std::move(data)) {
    for (const auto& boneData : _data->getBones()) {
        Bone* parent =
            boneData->parent ? _bones[static_cast<size_t>(boneData->parent->index)].get() : nullptr;
        _bones.push_back(std::make_unique<Bone>(*boneData, parent));
    }
    for (const auto& slotData : _data->getSlots()) {
        _slots.push_back(
            std::make_unique<Slot>(*slotData, *_bones[static_cast<size_t>(slotData->bone->index)]));
        _drawOrder.push_back(_slots.back().get());
    }
    setToSetupPose();
    updateWorldTransform();
}

// The size and every index are checked before the first write, so a refused order leaves the
// current one whole.
void Skeleton::setDrawOrder(const std::vector<int>& order) {
    if (order.size() != _slots.size()) return;
    for (int index : order)
        if (index < 0 || static_cast<size_t>(index) >= _slots.size()) return;
    for (size_t i = 0; i < order.size(); ++i) _drawOrder[i] = _slots[static_cast<size_t>(order[i])].get();
}

void Skeleton::resetDrawOrder() {
    for (size_t i = 0; i < _slots.size(); ++i) _drawOrder[i] = _slots[i].get();
}

Bone* Skeleton::findBone(std::string_view name) const {
    int index = _data->findBoneIndex(name);
    return index < 0 ? nullptr : _bones[static_cast<size_t>(index)].get();
}

Slot* Skeleton::findSlot(std::string_view name) const {
    int index = _data->findSlotIndex(name);
    return index < 0 ? nullptr : _slots[static_cast<size_t>(index)].get();
}

void Skeleton::updateWorldTransform() {
    for (const auto& bone : _bones) bone->updateWorldTransform(x, y, scaleX, scaleY);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (const auto& bone : _bones) bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    resetDrawOrder();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = *_slots[i];
        slot.color = slot.getData().color;
        const std::string& setupName = slot.getData().attachmentName;
        // The current skin is asked first, and a name that neither it nor the default skin knows
        // clears the slot.
        slot.setAttachment(setupName.empty() ? nullptr : getAttachment(static_cast<int>(i), setupName));
    }
}

// _skin is replaced last because the loop still needs the old skin to turn each shown attachment
// back into its name. A slot is left alone when the old skin cannot name what it shows or the new
// skin lacks that name.
void Skeleton::setSkin(const Skin* skin) {
    if (skin) {
        for (size_t i = 0; i < _slots.size(); ++i) {
            Slot& slot = *_slots[i];
            const int slotIndex = static_cast<int>(i);
            if (_skin) {
                const std::string* name = _skin->findNameOf(slotIndex, slot.getAttachment());
                if (!name) continue;
                if (Attachment* replacement = skin->getAttachment(slotIndex, *name))
                    slot.setAttachment(replacement);
            } else {
                const std::string& setupName = slot.getData().attachmentName;
                if (setupName.empty()) continue;
                if (Attachment* attachment = skin->getAttachment(slotIndex, setupName))
                    slot.setAttachment(attachment);
            }
        }
    }
    _skin = skin;
}

bool Skeleton::setSkin(const char* name) {
    if (!name) {
        setSkin(static_cast<const Skin*>(nullptr));
        return true;
    }
    const Skin* skin = _data->findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

// Falls back for each attachment separately, so a skin needs to hold only what differs from the
// default one.
Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
    if (_skin)
        if (Attachment* attachment = _skin->getAttachment(slotIndex, name)) return attachment;
    const Skin* defaultSkin = _data->getDefaultSkin();
    return defaultSkin ? defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

Attachment* Skeleton::getAttachment(std::string_view slotName, std::string_view name) const {
    int slotIndex = _data->findSlotIndex(slotName);
    return slotIndex < 0 ? nullptr : getAttachment(slotIndex, name);
}

bool Skeleton::setAttachment(std::string_view slotName, const char* attachmentName) {
    int slotIndex = _data->findSlotIndex(slotName);
    if (slotIndex < 0) return false;
    Slot& slot = *_slots[static_cast<size_t>(slotIndex)];
    if (!attachmentName) {
        slot.setAttachment(nullptr);
        return true;
    }
    Attachment* attachment = getAttachment(slotIndex, attachmentName);
    if (!attachment) return false;
    slot.setAttachment(attachment);
    return true;
}

Rect Skeleton::getBounds() const {
    // The limits start inverted, so the first point sets all four, and no point at all leaves minX
    // above maxX. lowest() is needed because min() is the smallest positive normal float.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<float> world;
    auto include = [&](size_t count) {
        for (size_t i = 0; i + 1 < count; i += 2) {
            minX = std::min(minX, world[i]);
            maxX = std::max(maxX, world[i]);
            minY = std::min(minY, world[i + 1]);
            maxY = std::max(maxY, world[i + 1]);
        }
    };
    for (const Slot* slot : _drawOrder) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        if (attachment->getType() == AttachmentType::Region) {
            // Sized before the call, as computeWorldVertices writes through a bare pointer: 2 * 4
            // = 8 floats here.
            world.resize(2 * RegionAttachment::kCornerCount);
            static_cast<const RegionAttachment*>(attachment)
                ->computeWorldVertices(slot->getBone(), world.data());
            include(world.size());
        } else if (attachment->getType() == AttachmentType::Mesh) {
            const auto* mesh = static_cast<const MeshAttachment*>(attachment);
            world.resize(mesh->getVertices().size());
            mesh->computeWorldVertices(slot->getBone(), world.data());
            include(world.size());
        }
    }
    if (minX > maxX) return Rect::ZERO;
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine::skeleton
