/*
 * Keeps a skin's attachments in one name map per slot index, grown as slots are added; lookups go
 * through getSlotAttachments, which turns an unknown slot into an empty map.
 */
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

void Skin::addAttachment(int slotIndex, const std::string& name, RefPtr<Attachment> attachment) {
    if (slotIndex < 0) return;
    // Slot 4 on an empty skin makes five maps, and growing may move them, so references from
    // getSlotAttachments may not outlast an add.
    if (static_cast<size_t>(slotIndex) >= _bySlot.size()) _bySlot.resize(static_cast<size_t>(slotIndex) + 1);
    _bySlot[static_cast<size_t>(slotIndex)][name] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
    const SlotAttachments& attachments = getSlotAttachments(slotIndex);
    auto found = attachments.find(name);
    return found == attachments.end() ? nullptr : found->second.get();
}

const std::string* Skin::findNameOf(int slotIndex, const Attachment* attachment) const {
    // addAttachment accepts null, so without this test null could match a stored entry.
    if (!attachment) return nullptr;
    for (const auto& [name, held] : getSlotAttachments(slotIndex))
        if (held.get() == attachment) return &name;
    return nullptr;
}

const Skin::SlotAttachments& Skin::getSlotAttachments(int slotIndex) const {
    static const SlotAttachments kNone;
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _bySlot.size()) return kNone;
    return _bySlot[static_cast<size_t>(slotIndex)];
}

}  // namespace engine::skeleton
