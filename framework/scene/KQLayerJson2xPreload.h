#pragma once

#include "framework/scene/Json.h"

struct PreloadJsonResourceInfo;

/// What showing a 2.x scene file needs: the pictures of its sprites, image views, panels, buttons and
/// bitmap-font labels and of its picture timelines, its skeletons, and the scene files it nests.
/// Runs on the preloader's workers: reads only the tree and writes only the record it is given.
class KQLayerJson2xPreload {
public:
    KQLayerJson2xPreload() = delete;

    static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root);
    /// The node and its children; a sprite or skeleton node that is editor-only or layout-only adds
    /// nothing, its children included.
    static void parseJsonPreloadNode(const Json& node, PreloadJsonResourceInfo* info, bool skipImages);
    /// The file member's path, when it names an existing file and images are not skipped.
    static void parseJsonPreloadNodeFilePath(const Json& node, const char* key, PreloadJsonResourceInfo* info,
                                             bool skipImages);
    /// The existing "TextureFile" pictures of the "FileData" timelines.
    static void parseJsonPreloadNodeAnimations(const Json& timelines, PreloadJsonResourceInfo* info);
};
