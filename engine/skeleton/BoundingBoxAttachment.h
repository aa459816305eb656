#pragma once

#include <string>

#include "engine/skeleton/VertexAttachment.h"

namespace engine::skeleton {

/// A polygon for hit tests; never drawn.
class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name)
        : VertexAttachment(std::move(name), AttachmentType::BoundingBox) {}
};

}  // namespace engine::skeleton
