/*
 * Holds textures by name for the whole process, with the map reached under one mutex. Removing and
 * clearing move the textures out under the lock, so that they are released once it is free.
 */
#include "engine/skeleton/SlotTextureMap.h"

#include <map>
#include <mutex>
#include <string>

namespace engine::skeleton {

namespace {

struct SlotTextureMap {
    std::mutex mutex;
    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures;
};

// Never destroyed: loader threads may still create atlases while the process exits.
SlotTextureMap& slotTextures() {
    static SlotTextureMap* const instance = new SlotTextureMap();
    return *instance;
}

}  // namespace

void _addSlotAttachmentTexture(const char* name, Texture2D* texture) {
    if (!name || !texture) return;
    SlotTextureMap& map = slotTextures();
    std::lock_guard<std::mutex> lock(map.mutex);
    // emplace leaves an existing entry alone, so binding another texture to a name takes a remove
    // first.
    map.textures.emplace(name, texture);
}

RefPtr<Texture2D> _getSlotAttachmentTexture(const char* name) {
    if (!name) return nullptr;
    SlotTextureMap& map = slotTextures();
    std::lock_guard<std::mutex> lock(map.mutex);
    auto found = map.textures.find(std::string_view(name));
    // The reference is copied while the lock is held, so a removal on another thread cannot
    // release the texture before the caller holds it.
    return found == map.textures.end() ? RefPtr<Texture2D>() : found->second;
}

void _removeSlotAttachmentTexture(const char* name) {
    if (!name) return;
    RefPtr<Texture2D> released;  // released after the lock is dropped
    SlotTextureMap& map = slotTextures();
    std::lock_guard<std::mutex> lock(map.mutex);
    auto found = map.textures.find(std::string_view(name));
    if (found == map.textures.end()) return;
    released = std::move(found->second);
    map.textures.erase(found);
}

void _clearSlotAttachmentTexture() {
    // Locals are destroyed in reverse order, so the lock declared below is dropped before these
    // textures are released.
    std::map<std::string, RefPtr<Texture2D>, std::less<>> released;
    SlotTextureMap& map = slotTextures();
    std::lock_guard<std::mutex> lock(map.mutex);
    released.swap(map.textures);
}

}  // namespace engine::skeleton
