#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

/// Attachments by slot index and attachment name (the name a slot, timeline or caller asks for).
class Skin {
public:
    using SlotAttachments = std::map<std::string, RefPtr<Attachment>, std::less<>>;

    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }

    /// Replaces any attachment under the same slot and name.
    void addAttachment(int slotIndex, const std::string& name, RefPtr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, std::string_view name) const;
    /// The name under which this skin holds attachment for the slot, or null.
    const std::string* findNameOf(int slotIndex, const Attachment* attachment) const;
    /// The slot's attachments in name order; empty for a slot the skin does not mention.
    const SlotAttachments& getSlotAttachments(int slotIndex) const;

private:
    std::string _name;
    std::vector<SlotAttachments> _bySlot;
};

}  // namespace engine::skeleton
