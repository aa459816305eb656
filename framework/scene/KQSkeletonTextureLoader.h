#pragma once

#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"

/// Gives the atlas pages of skeletons their textures without touching GL off the main thread.
/// Atlases are also built on the preloader's worker threads: there a page image is only decoded
/// and kept, and its texture is made from it on the main thread when a node first needs the page.
class KQSkeletonTextureLoader {
public:
    KQSkeletonTextureLoader() = delete;

    /// Installs the runtime's page loader (the slot-texture map stays first) and takes the calling
    /// thread as the main thread. Call it on the main thread; calling it again re-installs it.
    static void install();

    /// The page's texture. On the main thread a page without one gets it first: from the image a
    /// worker decoded for its path, else from the texture cache. A page whose image cannot be
    /// loaded is logged once and stays without texture (null).
    static engine::Texture2D* pageTexture(engine::skeleton::AtlasPage& page);
};
