/*
 * Records an optional attachment name per key and shows the current key's attachment in the slot.
 */
#include "engine/skeleton/AttachmentTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void AttachmentTimeline::addFrame(float time, std::optional<std::string> attachmentName) {
    _times.push_back(time);
    _names.push_back(std::move(attachmentName));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float) const {
    const int frame = frameAt(time);
    if (frame < 0) return;
    const std::optional<std::string>& name = _names[static_cast<size_t>(frame)];
    Slot& slot = *skeleton.getSlots()[static_cast<size_t>(_slotIndex)];
    // The name is looked up on each call instead of being stored as a pointer, so the timeline
    // isn't tied to one skeleton's skins.
    slot.setAttachment(name ? skeleton.getAttachment(_slotIndex, *name) : nullptr);
}

}  // namespace engine::skeleton
