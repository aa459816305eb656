#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/VertexAttachment.h"

namespace engine::skeleton {

/// Textured triangles over points in one bone's space.
class MeshAttachment : public VertexAttachment {
public:
    MeshAttachment(std::string name, std::string path);

    const std::string& getPath() const { return _path; }

    /// Texture coordinates of the points within the region's picture, 0..1 with v = 0 at its top.
    const std::vector<float>& getRegionUVs() const { return _regionUVs; }
    void setRegionUVs(std::vector<float> uvs);
    /// Page texture coordinates of the points (all 0 until a region is set).
    const std::vector<float>& getUVs() const { return _uvs; }

    /// Point indices, three per triangle.
    const std::vector<uint16_t>& getTriangles() const { return _triangles; }
    void setTriangles(std::vector<uint16_t> triangles) { _triangles = std::move(triangles); }
    /// Number of points on the outer edge, as the editor gave it.
    int getHullLength() const { return _hullLength; }
    void setHullLength(int length) { _hullLength = length; }

    float getWidth() const { return _width; }
    void setWidth(float width) { _width = width; }
    float getHeight() const { return _height; }
    void setHeight(float height) { _height = height; }

    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

    /// Shows region of atlas (retained) and maps the region UVs into the page.
    void setRegion(RefPtr<Atlas> atlas, const AtlasRegion& region);
    const AtlasRegion* getRegion() const { return _region; }
    const AtlasPage* getPage() const { return _region ? _region->page : nullptr; }

private:
    void updateUVs();

    std::string _path;
    std::vector<float> _regionUVs;
    std::vector<float> _uvs;
    std::vector<uint16_t> _triangles;
    int _hullLength = 0;
    float _width = 0, _height = 0;
    Color4F _color;
    RefPtr<Atlas> _atlas;
    const AtlasRegion* _region = nullptr;
};

}  // namespace engine::skeleton
