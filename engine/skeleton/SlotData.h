#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine::skeleton {

struct BoneData;

/// How a slot's pictures combine with what is drawn below them.
enum class BlendMode { Normal, Additive, Multiply, Screen };

/// A slot's setup pose: the bone it hangs on, its colour and the attachment it shows.
struct SlotData {
    int index = 0;
    std::string name;
    const BoneData* bone = nullptr;
    Color4F color;
    std::string attachmentName;  ///< empty: no setup attachment
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace engine::skeleton
