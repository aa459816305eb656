/*
 * Finds an atlas region by path and builds a region or mesh attachment around it.
 */
#include "engine/skeleton/AtlasAttachmentLoader.h"

#include "engine/skeleton/AdoptRef.h"

namespace engine::skeleton {

RefPtr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(const std::string& name,
                                                                    const std::string& path) const {
    // A null atlas is handled like an unknown region: the result is null and nothing is allocated.
    // Only path selects the picture; name is just passed to the attachment.
    const AtlasRegion* region = _atlas ? _atlas->findRegion(path) : nullptr;
    if (!region) return nullptr;
    RefPtr<RegionAttachment> attachment = adoptRef(new RegionAttachment(name, path));
    // The atlas goes along because it owns the region, whose address is valid only while the atlas
    // lives.
    attachment->setRegion(_atlas, *region);
    return attachment;
}

RefPtr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(const std::string& name,
                                                                const std::string& path) const {
    const AtlasRegion* region = _atlas ? _atlas->findRegion(path) : nullptr;
    if (!region) return nullptr;
    RefPtr<MeshAttachment> attachment = adoptRef(new MeshAttachment(name, path));
    attachment->setRegion(_atlas, *region);
    return attachment;
}

}  // namespace engine::skeleton
