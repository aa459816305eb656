#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    /// v runs from the top of the texture image (the file's v is flipped on reading).
    Tex2F texCoord;
};

/// One mesh of a model file: the triangles of one group that use one material.
struct MeshData {
    /// The group ("g") or object ("o") name; "default" for faces before any.
    std::string name;
    /// The material named by "usemtl"; empty when none.
    std::string material;
    /// The path of the material's diffuse texture ("map_Kd"), relative to the resource search
    /// paths as the model was; empty when none.
    std::string textureFile;
    std::vector<MeshVertex> vertices;
    /// Three per triangle.
    std::vector<uint16_t> indices;
};

/// Reads Wavefront OBJ models: positions, texture coordinates and normals ("v", "vt", "vn"), faces
/// ("f") of three or more corners as "v", "v/vt", "v//vn" or "v/vt/vn", with indices counted from 1
/// or, when negative, back from the last element read; polygons become triangle fans. Groups and
/// objects ("g", "o") name meshes; a group that uses several materials ("usemtl") becomes one mesh
/// per material, all with the group's name, and a group named again later continues its mesh.
/// Material libraries ("mtllib") give each material's "map_Kd" texture. Other statements are ignored.
class ObjLoader {
public:
    /// Reads a model found through the resource search paths. False (and a log line) when the file
    /// is missing, a statement is malformed, an index is out of range, a mesh needs more than 65536
    /// vertices, or there is no face at all. A missing material library only logs.
    static bool loadFile(const std::string& path, std::vector<MeshData>& meshes);
    /// The same for OBJ text; material libraries and textures are looked up in folder (which is
    /// empty or ends in "/"); sourceName names the text in log lines.
    static bool parse(const std::string& text, const std::string& folder, const std::string& sourceName,
                      std::vector<MeshData>& meshes);
};

}  // namespace engine
