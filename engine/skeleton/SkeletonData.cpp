/*
 * Looks up the parts of a loaded skeleton by name with a linear scan that stops at the first
 * match. Bones, slots and events share two templates that read a name member, while skins and
 * animations are scanned separately through getName(). Searches return null or -1 when nothing
 * matches, and the pointers they return belong to the data.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

// For bones and slots read by SkeletonJson, the position equals their index member.
template <typename T>
int indexByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->name == name) return static_cast<int>(i);
    return -1;
}

template <typename T>
const T* findByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
    int index = indexByName(items, name);
    return index < 0 ? nullptr : items[static_cast<size_t>(index)].get();
}

}  // namespace

const BoneData* SkeletonData::findBone(std::string_view name) const {
    return findByName(_bones, name);
}

int SkeletonData::findBoneIndex(std::string_view name) const {
    return indexByName(_bones, name);
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    return findByName(_slots, name);
}

int SkeletonData::findSlotIndex(std::string_view name) const {
    return indexByName(_slots, name);
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
    return findByName(_events, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const auto& skin : _skins)
        if (skin->getName() == name) return skin.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& animation : _animations)
        if (animation->getName() == name) return animation.get();
    return nullptr;
}

}  // namespace engine::skeleton
