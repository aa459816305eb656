#pragma once

#include "framework/scene/Json.h"

struct PreloadJsonResourceInfo;

/// What showing a 1.x scene file needs: its sprite-sheet pictures (then the widgets' own pictures are
/// frame names and are not listed) or the pictures of its image views, buttons and bitmap-font
/// labels, and its skeletons. Runs on the preloader's workers: reads only the tree and writes only
/// the record it is given.
class KQLayerJson1xPreload {
public:
    KQLayerJson1xPreload() = delete;

    /// Sheet pictures are looked for in the folder of info's request file.
    static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root);
    static void parseJsonPreloadNode(const Json& widget, PreloadJsonResourceInfo* info, bool skipImages);
};
