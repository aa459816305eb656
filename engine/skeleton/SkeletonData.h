#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace engine::skeleton {

/// Everything read from one skeleton file, shared by every skeleton posed from it. Filled by
/// SkeletonJson and read-only afterwards, so loader threads may build it and the main thread share it.
class SkeletonData : public Ref {
public:
    const std::vector<std::unique_ptr<BoneData>>& getBones() const { return _bones; }
    const std::vector<std::unique_ptr<SlotData>>& getSlots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return _events; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return _animations; }
    /// The skin named "default", or null.
    const Skin* getDefaultSkin() const { return _defaultSkin; }

    const BoneData* findBone(std::string_view name) const;
    int findBoneIndex(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

    /// The size the editor gave the skeleton (0 when not given).
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }

private:
    friend class SkeletonJson;

    std::vector<std::unique_ptr<BoneData>> _bones;
    std::vector<std::unique_ptr<SlotData>> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> _events;
    std::vector<std::unique_ptr<Animation>> _animations;
    float _width = 0, _height = 0;
};

}  // namespace engine::skeleton
