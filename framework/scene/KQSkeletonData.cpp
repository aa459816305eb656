/*
 * Takes over the parts of one loaded skeleton; the explicit resets fix their order, as members
 * left to themselves would go loader first.
 */
#include "framework/scene/KQSkeletonData.h"

KQSkeletonData::KQSkeletonData(engine::RefPtr<engine::skeleton::SkeletonData> data,
                               engine::RefPtr<engine::skeleton::Atlas> atlas,
                               std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> loader)
    : _data(std::move(data)), _atlas(std::move(atlas)), _loader(std::move(loader)) {}

KQSkeletonData::~KQSkeletonData() {
    _data.reset();
    _atlas.reset();
    _loader.reset();
}
