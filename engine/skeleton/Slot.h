#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SlotData.h"

namespace engine::skeleton {

/// A posed slot: its colour (public, written by timelines and callers) and the attachment it shows,
/// which it retains so that replacing a skin's or a caller's attachment never leaves it dangling.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : color(data.color), _data(data), _bone(bone) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const SlotData& getData() const { return _data; }
    Bone& getBone() const { return _bone; }

    /// Null when the slot shows nothing.
    Attachment* getAttachment() const { return _attachment.get(); }
    void setAttachment(Attachment* attachment) { _attachment = attachment; }

    Color4F color;

private:
    const SlotData& _data;
    Bone& _bone;
    RefPtr<Attachment> _attachment;
};

}  // namespace engine::skeleton
