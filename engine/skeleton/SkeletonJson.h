#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

/// Reads skeleton data from the JSON text described in engine/skeleton/README.md; textured attachments
/// come from the loader's atlas. A failed read gives null, an error text and one log line.
class SkeletonJson {
public:
    explicit SkeletonJson(const AtlasAttachmentLoader& loader) : _loader(loader) {}

    /// Multiplies every length, position and size read (1 by default).
    void setScale(float scale) { _scale = scale; }

    RefPtr<SkeletonData> readSkeletonDataFile(const std::string& path);
    RefPtr<SkeletonData> readSkeletonData(std::string_view json);

    /// Why the last read failed; empty after a successful one.
    const std::string& getError() const { return _error; }

private:
    RefPtr<SkeletonData> read(std::string_view json, const std::string& source);

    const AtlasAttachmentLoader& _loader;
    float _scale = 1;
    std::string _error;
};

}  // namespace engine::skeleton
