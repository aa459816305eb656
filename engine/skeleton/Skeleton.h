#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine::skeleton {

/// One posed instance of skeleton data: bones, slots, draw order and the current skin. A new skeleton
/// stands in the setup pose with its world transforms computed.
class Skeleton {
public:
    explicit Skeleton(RefPtr<SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *_data; }
    SkeletonData* getDataRef() const { return _data.get(); }

    const std::vector<std::unique_ptr<Bone>>& getBones() const { return _bones; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return _slots; }
    /// Slots in the order they are drawn, first at the back.
    const std::vector<Slot*>& getDrawOrder() const { return _drawOrder; }
    /// Rearranges the drawing: order lists every slot index once (ignored when its size or an index is
    /// wrong).
    void setDrawOrder(const std::vector<int>& order);
    /// Back to the slots' setup order.
    void resetDrawOrder();

    /// The first bone, or null for data without bones.
    Bone* getRootBone() const { return _bones.empty() ? nullptr : _bones.front().get(); }
    Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name) const;
    int findSlotIndex(std::string_view name) const { return _data->findSlotIndex(name); }

    /// Computes every bone's world transform, parents first.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    /// Setup colours, setup attachments (through getAttachment) and the setup draw order.
    void setSlotsToSetupPose();

    const Skin* getSkin() const { return _skin; }
    /// Null removes the skin and leaves the slots as they are. From no skin, every slot whose setup
    /// attachment name the new skin holds takes it; from another skin, only the slots showing an
    /// attachment of the old skin take the new skin's attachment of the same name, where it has one.
    void setSkin(const Skin* skin);
    void setSkin(std::nullptr_t) { setSkin(static_cast<const Skin*>(nullptr)); }
    /// False when the data has no skin of that name (the skin stays); a null name removes the skin.
    bool setSkin(const char* name);

    /// The attachment of that name for the slot: from the current skin, else the default skin.
    Attachment* getAttachment(int slotIndex, std::string_view name) const;
    Attachment* getAttachment(std::string_view slotName, std::string_view name) const;
    /// Shows the named attachment in the slot; a null attachment name clears the slot. False when the
    /// slot or attachment is unknown.
    bool setAttachment(std::string_view slotName, const char* attachmentName);

    /// The smallest rectangle around the world vertices of every region and mesh attachment shown;
    /// zero when nothing is shown.
    Rect getBounds() const;

    Color4F color;
    float x = 0, y = 0;
    /// Negative values mirror the skeleton.
    float scaleX = 1, scaleY = 1;

private:
    RefPtr<SkeletonData> _data;
    std::vector<std::unique_ptr<Bone>> _bones;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<Slot*> _drawOrder;
    const Skin* _skin = nullptr;
};

}  // namespace engine::skeleton
