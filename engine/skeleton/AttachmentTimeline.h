#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

/// Keys that switch the attachment one slot shows; held until the next key.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : Timeline(Type::Attachment), _slotIndex(slotIndex) {}

    int getSlotIndex() const { return _slotIndex; }
    /// No name clears the slot.
    void addFrame(float time, std::optional<std::string> attachmentName);
    const std::vector<std::optional<std::string>>& getAttachmentNames() const { return _names; }

    /// Looks the name up through the skeleton's skins; alpha is not used.
    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    int _slotIndex;
    std::vector<std::optional<std::string>> _names;
};

}  // namespace engine::skeleton
