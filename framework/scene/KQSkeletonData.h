#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"

/// One loaded skeleton with what has to live as long as it: the skeleton data, the atlas it was
/// read with and the attachment loader made for that atlas. Born with one reference; destroying it
/// disposes the data, then the atlas, then the loader.
class KQSkeletonData : public engine::Ref {
public:
    KQSkeletonData(engine::RefPtr<engine::skeleton::SkeletonData> data,
                   engine::RefPtr<engine::skeleton::Atlas> atlas,
                   std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> loader);
    ~KQSkeletonData() override;

    engine::skeleton::SkeletonData* getSkeletonData() const { return _data.get(); }
    engine::skeleton::Atlas* getAtlas() const { return _atlas.get(); }
    engine::skeleton::AtlasAttachmentLoader* getAttachmentLoader() const { return _loader.get(); }

private:
    engine::RefPtr<engine::skeleton::SkeletonData> _data;
    engine::RefPtr<engine::skeleton::Atlas> _atlas;
    std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> _loader;
};
