#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

/// Makes textured attachments whose pictures are regions of one atlas.
class AtlasAttachmentLoader {
public:
    explicit AtlasAttachmentLoader(RefPtr<Atlas> atlas) : _atlas(std::move(atlas)) {}

    Atlas* getAtlas() const { return _atlas.get(); }

    /// A region attachment showing the atlas region named path; null when the atlas has none.
    RefPtr<RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path) const;
    /// A mesh attachment textured from the atlas region named path; null when the atlas has none.
    RefPtr<MeshAttachment> newMeshAttachment(const std::string& name, const std::string& path) const;

private:
    RefPtr<Atlas> _atlas;
};

}  // namespace engine::skeleton
