#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

class Bone;

/// An attachment made of points given in its bone's space, as (x, y) pairs.
class VertexAttachment : public Attachment {
public:
    const std::vector<float>& getVertices() const { return _vertices; }
    void setVertices(std::vector<float> vertices) { _vertices = std::move(vertices); }
    int getVertexCount() const { return static_cast<int>(_vertices.size() / 2); }

    /// The points in skeleton space through bone's world transform; worldVertices holds 2 per point.
    void computeWorldVertices(const Bone& bone, float* worldVertices) const;

protected:
    VertexAttachment(std::string name, AttachmentType type) : Attachment(std::move(name), type) {}

private:
    std::vector<float> _vertices;
};

}  // namespace engine::skeleton
