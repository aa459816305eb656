#pragma once

#include <string>

namespace engine::skeleton {

/// A bone's setup pose, relative to its parent (degrees for angles).
struct BoneData {
    int index = 0;
    std::string name;
    const BoneData* parent = nullptr;  ///< null for a root bone; always earlier in the bone list
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    bool inheritRotation = true;
    bool inheritScale = true;
};

}  // namespace engine::skeleton
