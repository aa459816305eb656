#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::sort() {
    auto byZ = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    };
    // Most frames queue everything at z 0; checking first avoids the stable sort's buffer.
    if (!std::is_sorted(_commands.begin(), _commands.end(), byZ))
        std::stable_sort(_commands.begin(), _commands.end(), byZ);
}

}  // namespace engine
